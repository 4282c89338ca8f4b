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

// What the box shows of a report text written in `font`: the report itself
// whenever it fits into `room` wrapped (at blanks where it can, anywhere
// inside a longer run). Only a report that cannot fit even so is shortened
// for display: its start and its end, each taking at most half the room,
// with " … " between them. Cuts never fall inside a surrogate pair or before
// a combining mark. A report of more than kMostMeasured characters counts as
// one that cannot fit.
inline constexpr qsizetype kMostMeasured = 200'000;
QString ShownInBox(const QString& report, const QFont& font, QSize room);

// Cancels any mouse capture, then shows `report`, a failure report's text
// (ui/common/failure_report.h), as plain text in a modal box with the stop
// icon, a single OK button and `caption`: shortened only when it cannot fit
// on the screen (see ShownInBox), and Ctrl+C in the box copies the whole
// report in any case. The box's frame has a close box and a system menu only. Returns when
// the box is closed.
void ShowException(const QString& report, const QString& caption);

}  // namespace kessor
