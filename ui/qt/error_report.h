// SPDX-License-Identifier: MIT
// Reporting a failure that left an event handler: a modal error box.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QScreen;

namespace kessor {

// The room the box's text has on `screen` at the least: the width of its
// text where the toolkit makes a box its widest, and the height of the
// screen's free area less the box's caption, margins and button row.
QSize RoomForText(const QScreen* screen);

// What the box shows of a report text written in `font`: the rule of
// ui/common/box_text.h (the report whole whenever it fits into `room`
// wrapped, else its start and its end around " … "), with the text laid out
// as the box lays it out.
QString ShownInBox(const QString& report, const QFont& font, QSize room);

// Cancels any mouse capture, then shows `report`, a failure report's text
// (ui/common/failure_report.h), as plain text in a modal box with the stop
// icon, a single OK button and `caption`: shortened only when it cannot fit
// on the screen (see ShownInBox), and Ctrl+C in the box copies the whole
// report in any case. The box's frame has a close box and a system menu only. Returns when
// the box is closed.
void ShowException(const QString& report, const QString& caption);

}  // namespace kessor
