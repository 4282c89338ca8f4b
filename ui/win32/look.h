// SPDX-License-Identifier: MIT
// How the program's windows look: the system colours they are drawn in and
// the fonts they are drawn with, each made in one place.
#pragma once

#include <windows.h>

#include <string_view>

namespace kessor {

// The window's face, behind every control and picture and in every box.
inline constexpr int kFaceColour = COLOR_BTNFACE;
// Every caption and box text.
inline constexpr int kTextColour = COLOR_WINDOWTEXT;

inline COLORREF SystemColour(int which) { return GetSysColor(which); }
// The system's own brush of a colour, never to be deleted.
inline HBRUSH SystemBrush(int which) { return GetSysColorBrush(which); }
// The brush of a window class's background, as the class wants it given.
inline HBRUSH ClassBackground(int which) { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(which + 1)); }

// Fills `area` with the face colour and sets `dc` to draw text over it in
// the text colour, leaving the face as it is around the characters.
void PaintFace(HDC dc, const RECT& area);

// A font of `face` whose characters are `pixelHeight` pixels high, or of the
// LOGFONT `font` (one of the system's, for one); its owner deletes it.
HFONT CreateFontOfHeight(std::wstring_view face, int pixelHeight);
HFONT CreateFontFrom(const LOGFONTW& font);

// The system's fonts and sizes of window frames and message boxes.
NONCLIENTMETRICSW NonClientMetrics();

}  // namespace kessor
