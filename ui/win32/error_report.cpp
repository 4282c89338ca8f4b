// SPDX-License-Identifier: MIT
#include "ui/win32/error_report.h"

#include "ui/win32/error_box.h"

namespace kessor {

void ShowException(const std::wstring& report, const std::wstring& caption, HWND owner) {
  // The window holding the mouse capture ends what it was doing (a drag, a
  // pressed button) and lets go of the mouse; a window that keeps it anyway
  // loses it here.
  if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
  if (GetCapture() != nullptr) ReleaseCapture();
  HWND active = GetActiveWindow();
  ShowErrorBox(report, caption, owner);
  // The window that was active before gets the focus back, also where the
  // window system does not hand it back by itself.
  if (active != nullptr && IsWindow(active) && IsWindowVisible(active) && GetActiveWindow() != active)
    SetActiveWindow(active);
}

}  // namespace kessor
