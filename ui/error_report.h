// Reporting a failure that left an event handler: a modal error box.
#pragma once

#include <QString>

namespace kessor {

// The text the box shows: the message, with "." added when it is not empty
// and its last character comes after "." (a code above 46).
QString ReportText(const QString& message);

// Cancels any mouse capture, then shows `message` (see ReportText) as plain
// text in a modal box with the stop icon, a single OK button and `caption`.
// Returns when the box is closed.
void ShowException(const QString& message, const QString& caption);

}  // namespace kessor
