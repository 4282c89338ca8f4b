// SPDX-License-Identifier: MIT
// The error box that reports a failure which left an event handler.
#pragma once

#include <windows.h>

#include <string>

namespace kessor {

// Ends any mouse capture, then shows `report`, a failure report's text
// (ui/common/failure_report.h), in the modal error box (see error_box.h),
// captioned `caption` and owned by `owner`, which is disabled while the box
// is open.
void ShowException(const std::wstring& report, const std::wstring& caption, HWND owner);

}  // namespace kessor
