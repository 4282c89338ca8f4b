// SPDX-License-Identifier: MIT
// Fitting the window's controls to the screen's resolution and to the line
// height of the window font.
//
// The form is laid out for 96 pixels per inch, where the window font's line
// (the height of the text "0") is 13 pixels. On another screen the font's
// pixel height is first scaled by the ratio of the resolutions; then, when
// the line height differs from 13, every control's position and size is
// scaled by that height over 13. The window's own size is never scaled.
#pragma once

#include <cstdint>

#include "ui/common/geometry.h"

namespace kessor {

inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

// value × numerator / denominator, rounded to nearest with halves away from
// zero, without overflow in between. A zero denominator gives -1.
constexpr int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t d = denominator < 0 ? -std::int64_t{denominator} : std::int64_t{denominator};
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = ((product < 0 ? -product : product) + d / 2) / d;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// The window font's pixel height on a screen of `pixelsPerInch`.
constexpr int FontHeightForResolution(int designHeight, int pixelsPerInch) {
  return MulDiv(designHeight, pixelsPerInch, kDesignPixelsPerInch);
}

// The text height that decides the scaling of the controls: 13, changed in
// the ratio of the font's line height now (`lineHeight`) to its line height
// at the design resolution (`designLineHeight`). A stand-in font whose line
// is not 13 pixels high therefore scales nothing at 96 pixels per inch. With
// no design line to compare with, nothing is scaled.
constexpr int TextHeightFor(int designLineHeight, int lineHeight) {
  return designLineHeight > 0 ? MulDiv(kDesignTextHeight, lineHeight, designLineHeight) : kDesignTextHeight;
}

// A control's bounds at the text height `textHeight`: each of its four
// numbers scaled by textHeight / 13.
constexpr Rect ScaledBounds(const Rect& bounds, int textHeight) {
  return {MulDiv(bounds.Left, textHeight, kDesignTextHeight), MulDiv(bounds.Top, textHeight, kDesignTextHeight),
          MulDiv(bounds.Width, textHeight, kDesignTextHeight), MulDiv(bounds.Height, textHeight, kDesignTextHeight)};
}

}  // namespace kessor
