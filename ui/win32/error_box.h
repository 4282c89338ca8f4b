// SPDX-License-Identifier: MIT
// The error box that reports a failure which left an event handler: a modal
// box with the stop icon, the message and one OK button, laid out so that it
// always fits the screen.
#pragma once

#include <windows.h>

#include <string>

namespace kessor {

// Ends any mouse capture, then shows `report`, a failure report's text
// (ui/common/failure_report.h), in a modal box captioned `caption` and owned
// by `owner`, which is disabled while it is open; returns when it is closed.
// The box shows the report whole, wrapped at blanks and inside runs too long
// for a line, and shortened as the rule of ui/common/box_text.h says only
// when even so it cannot fit the screen; its caption, icon, text and OK
// button are always on the screen. As it opens it sounds the system's stop
// sound and tells assistive technology of the alert; its icon is named
// "Error". Ctrl+C in the box copies the caption and the whole report as the
// system's message boxes copy theirs (ui/common/box_clipboard.h).
void ShowException(const std::wstring& report, const std::wstring& caption, HWND owner);

}  // namespace kessor
