// SPDX-License-Identifier: MIT
#include "cancel_mode_hook.h"

#include <windows.h>

namespace {

// The events seen so far; the hook runs on the program's one window thread.
UINT_PTR seen = 0;

void Mark(HWND window, const wchar_t* property) {
  SetPropW(window, property, reinterpret_cast<HANDLE>(++seen));
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK MarkCancelMode(int code, WPARAM w, LPARAM l) {
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(l);
    if (sent->message == WM_CREATE) Mark(sent->hwnd, kCreatedAt);
    if (sent->message == WM_CANCELMODE) Mark(sent->hwnd, kToldToCancelModeAt);
  }
  return CallNextHookEx(nullptr, code, w, l);
}
