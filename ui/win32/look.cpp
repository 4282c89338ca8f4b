// SPDX-License-Identifier: MIT
#include "ui/win32/look.h"

#include <algorithm>

namespace kessor {

// Paints backgrounds in the system's colours and makes the fonts for text over them, with both
// ways of making a font ending in the same GDI call.
void PaintFace(HDC dc, const RECT& area) {
  FillRect(dc, &area, SystemBrush(kFaceColour));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, SystemColour(kTextColour));
}

HFONT CreateFontFrom(const LOGFONTW& font) { return CreateFontIndirectW(&font); }

HFONT CreateFontOfHeight(std::wstring_view face, int pixelHeight) {
  LOGFONTW font{};
  font.lfHeight = -pixelHeight;  // the characters' height, without the internal leading
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // At most 31 of the 32 characters are filled, so the zeroed structure still ends the name: a
  // 40-character name keeps its first 31.
  const std::size_t length = std::min(face.size(), std::size(font.lfFaceName) - 1);
  std::copy_n(face.begin(), length, font.lfFaceName);
  return CreateFontFrom(font);
}

NONCLIENTMETRICSW NonClientMetrics() {
  NONCLIENTMETRICSW metrics{};
  // The system call checks this size, so it must be set first.
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return metrics;
}

}  // namespace kessor
