// SPDX-License-Identifier: MIT
// Scaling the window font and the controls to the screen.
#include "ui/common/form_scaling.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using kessor::Rect;

struct MulDivCase {
  int Value, Numerator, Denominator, Result;
};

const MulDivCase kMulDivCases[] = {
    {11, 120, 96, 14},     // 13.75
    {11, 144, 96, 17},     // 16.5: halves go away from zero
    {11, 72, 96, 8},       // 8.25
    {-11, 144, 96, -17},
    {11, -144, 96, -17},
    {11, 144, -96, -17},
    {-11, -144, -96, -17},
    {-11, 144, -96, 17},
    {633, 16, 13, 779},    // 779.08
    {1, 1, 2, 1},
    {-1, 1, 2, -1},
    {1, 1, 3, 0},
    {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 62 bits
    {INT_MAX, 2, 4, 1073741824},
    {5, 7, 0, -1},
};

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
  for (const MulDivCase& c : kMulDivCases)
    EXPECT_EQ(kessor::MulDiv(c.Value, c.Numerator, c.Denominator), c.Result)
        << c.Value << " * " << c.Numerator << " / " << c.Denominator;
}

TEST(FontHeightForResolution, ScalesByTheRatioOfTheResolutions) {
  const int cases[][2] = {{96, 11}, {120, 14}, {144, 17}, {192, 22}, {72, 8}, {48, 6}};
  for (const auto& [pixelsPerInch, height] : cases)
    EXPECT_EQ(kessor::FontHeightForResolution(11, pixelsPerInch), height) << pixelsPerInch;
}

TEST(TextHeightFor, FollowsTheLineHeightRelativeToTheDesignLine) {
  const int cases[][3] = {
      {13, 13, 13},  // the design font at the design resolution
      {13, 16, 16},
      {13, 10, 10},
      {14, 14, 13},  // a stand-in with a taller line scales nothing by itself
      {14, 17, 16},  // 15.79
      {12, 18, 20},  // 19.5
      {0, 17, 13},   // nothing measured
  };
  for (const auto& [designLine, line, textHeight] : cases)
    EXPECT_EQ(kessor::TextHeightFor(designLine, line), textHeight) << designLine << " " << line;
}

TEST(ScaledBounds, ScalesEachNumberOnItsOwn) {
  // Each of the four is rounded by itself: the right edge is not the scaled
  // right edge (8 + 633 = 641 scales to 788.9, the parts to 10 + 779).
  EXPECT_EQ(kessor::ScaledBounds(Rect{8, 24, 633, 409}, 16), (Rect{10, 30, 779, 503}));
  EXPECT_EQ(kessor::ScaledBounds(Rect{520, 48, 57, 21}, 13), (Rect{520, 48, 57, 21}));
  EXPECT_EQ(kessor::ScaledBounds(Rect{464, 360, 113, 33}, 10), (Rect{357, 277, 87, 25}));
}

}  // namespace
