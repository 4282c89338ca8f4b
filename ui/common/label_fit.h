// SPDX-License-Identifier: MIT
// Fitting a label's caption into the label's width.
//
// The labels keep the sizes of the window's table, which are what their
// captions measure in Tahoma. A font that stands in for it may measure a
// caption wider; then the caption is drawn with its letters a little closer
// together, so that the whole caption fits: no character is cut off and the
// label does not grow.
#pragma once

namespace kessor {

// The spacing, in pixels and never positive, to add after each of the
// caption's `characters` characters so that a caption `captionWidth` wide
// ends within `labelWidth`: zero when it fits already.
constexpr double LetterSpacingToFit(double captionWidth, int labelWidth, int characters) {
  if (characters <= 0 || captionWidth <= labelWidth) return 0.0;
  return (labelWidth - captionWidth) / characters;
}

}  // namespace kessor
