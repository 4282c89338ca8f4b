// Fitting the window's controls to the screen's resolution and to the line
// height of the window font.
#pragma once

#include <QFont>
#include <QRect>

#include "ui/common/form_scaling.h"

namespace kessor {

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
