// SPDX-License-Identifier: MIT
// The letter spacing that fits a caption into its label.
#include "ui/common/label_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(LetterSpacingToFit, NarrowsOnlyACaptionWiderThanItsLabel) {
  struct {
    double CaptionWidth;
    int LabelWidth, Characters;
    double Spacing;
  } const cases[] = {
      {57, 57, 10, 0.0},
      {50, 57, 10, 0.0},   // a narrower caption is not spread out
      {61, 57, 10, -0.4},
      {157, 152, 33, -5.0 / 33},
      {12, 10, 0, 0.0},    // no characters to move
  };
  for (const auto& c : cases) {
    const double spacing = kessor::LetterSpacingToFit(c.CaptionWidth, c.LabelWidth, c.Characters);
    EXPECT_DOUBLE_EQ(spacing, c.Spacing) << c.CaptionWidth << " in " << c.LabelWidth;
    if (c.Characters > 0) {
      EXPECT_LE(c.CaptionWidth + c.Characters * spacing, c.LabelWidth + 1e-9);
    }
  }
}

}  // namespace
