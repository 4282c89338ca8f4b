// Reporting a failure that left an event handler: a modal error box.
#pragma once

#include <QString>

namespace kessor {

// The text the box shows: the message, with "." added when it is not empty
// and its last character comes after "." (a code above 46; see
// ui/common/report_text.h).
QString ReportText(const QString& message);

// What the box shows of a report text, so that the box stays readable
// whatever was typed: a text of more than 256 characters keeps its first and
// last 100 with " … " between them, and a run of more than 64 characters
// without a blank gets an invisible break opportunity (a zero-width space)
// after every 64, so that the box can wrap it. Cuts and breaks never fall
// inside a surrogate pair or before a combining mark. Shorter texts with
// blanks are shown as they are.
QString ShownInBox(const QString& report);

// Cancels any mouse capture, then shows `message` (see ReportText and
// ShownInBox) as plain text in a modal box with the stop icon, a single OK button and `caption`.
// Returns when the box is closed.
void ShowException(const QString& message, const QString& caption);

}  // namespace kessor
