// Fitting the window's controls to the screen's resolution and to the line
// height of the window font.
#pragma once

#include <QFont>
#include <QRect>

namespace kessor {

// The form is laid out for 96 pixels per inch and a text height of 13 pixels.
inline constexpr int DesignPixelsPerInch = 96;
inline constexpr int DesignTextHeight = 13;

// value × numerator / denominator, rounded to nearest, halves away from zero.
int MulDiv(int value, int numerator, int denominator);

// The window font scaled from the design resolution to `pixelsPerInch`.
QFont FontForResolution(const QFont& designFont, int pixelsPerInch);

// The text height that decides the controls' scaling: the design height 13,
// changed in the ratio in which the font's own line height changed from the
// design font to `font`. A stand-in font whose line height differs from the
// original's therefore scales nothing at the design resolution.
int TextHeight(const QFont& designFont, const QFont& font);

// A control's position and size, each scaled by numerator / denominator.
QRect ScaledGeometry(const QRect& geometry, int numerator, int denominator);

}  // namespace kessor
