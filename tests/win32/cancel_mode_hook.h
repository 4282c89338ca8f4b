// SPDX-License-Identifier: MIT
// The window hook that the window tests place in the program under test to
// see in which order its windows are created and told to cancel their mode:
// a window is given the property kCreatedAt when it is created and
// kToldToCancelModeAt when it receives WM_CANCELMODE, each holding the place
// of that event in one count of them (1, 2, ...), which the tests read from
// their own process. The hook only looks; every message goes on to its
// window unchanged.
#pragma once

inline constexpr wchar_t kCreatedAt[] = L"KessorTestCreatedAt";
inline constexpr wchar_t kToldToCancelModeAt[] = L"KessorTestToldToCancelModeAt";
// The hook procedure's name in cancel_mode_hook.dll (a WH_CALLWNDPROC hook).
inline constexpr char kCancelModeHookProc[] = "MarkCancelMode";
