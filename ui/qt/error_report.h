// SPDX-License-Identifier: MIT
// Reporting a failure that left an event handler: a modal error box.
#pragma once

#include <QString>

namespace kessor {

// Cancels any mouse capture, then shows `report`, a failure report's text
// (ui/common/failure_report.h), in an error box (ui/qt/error_box.h) captioned
// `caption`, owned by the active window. The program's other windows are
// disabled while it is open. Returns when the box is closed, with the focus
// back in the window that was active.
void ShowException(const QString& report, const QString& caption);

}  // namespace kessor
