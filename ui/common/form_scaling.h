// Fitting the form to the screen: the window font follows the resolution, and
// the controls follow the height of the font's text.
#pragma once

#include <cstdint>

namespace kessor {

// The form is laid out for 96 pixels per inch and a text height of 13 pixels
// (the height the system reports for the text "0" in the design font).
inline constexpr int DesignPixelsPerInch = 96;
inline constexpr int DesignTextHeight = 13;

// value × numerator / denominator, rounded to nearest, halves away from zero.
constexpr int MulDiv(int value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t half = denominator / 2;
  const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / denominator;
  return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

// The font height for a screen of `pixelsPerInch`: the design height in the
// ratio of the resolutions.
constexpr int FontHeightForResolution(int designHeight, int pixelsPerInch) {
  return MulDiv(designHeight, pixelsPerInch, DesignPixelsPerInch);
}

// A control's coordinate or size for a font whose text height is
// `textHeight`: unchanged at the design height, else in the ratio of the
// heights.
constexpr int ScaledToTextHeight(int value, int textHeight) {
  return textHeight == DesignTextHeight ? value : MulDiv(value, textHeight, DesignTextHeight);
}

}  // namespace kessor
