// SPDX-License-Identifier: MIT
// The error box: a modal box with the stop icon, the message and one OK
// button, laid out so that it always fits the screen.
#pragma once

#include <windows.h>

#include <string>

namespace kessor {

// Shows `report` in a modal box captioned `caption` and owned by `owner`,
// which is disabled while it is open. The box shows the report whole,
// wrapped at blanks and inside runs too long for a line, and shortened as
// the rule of ui/common/box_text.h says only when even so it cannot fit the
// screen; its caption, icon, text and OK button are always on the screen.
// Ctrl+C in the box copies the whole report. Returns when it is closed.
void ShowErrorBox(const std::wstring& report, const std::wstring& caption, HWND owner);

}  // namespace kessor
