// SPDX-License-Identifier: MIT
// Scrolling a focused control into view by the least amount.
#include "ui/common/scroll_into_view.h"

#include <gtest/gtest.h>

namespace {

struct ScrollCase {
  const char* What;
  // Start counts from the beginning of the scrolled content, not from Position: at 300, a control
  // starting at 290 is partly hidden.
  int Position, ViewLength, Start, Length, Result;
};

// Past the far edge the result is Start + Length - ViewLength, as 500 + 21 - 400 = 121. A control
// longer than the view shows its start: 50, not 150.
const ScrollCase kScrollCases[] = {
    {"already in view", 0, 400, 100, 21, 0},
    {"just in view at the far edge", 0, 400, 379, 21, 0},
    {"one pixel past the far edge", 0, 400, 380, 21, 1},
    {"past the far edge", 0, 400, 500, 21, 121},
    {"before the near edge", 300, 400, 100, 21, 100},
    {"partly before the near edge", 300, 400, 290, 21, 290},
    {"longer than the view, seen from before", 0, 100, 50, 200, 50},
    {"longer than the view, seen from after", 400, 100, 50, 200, 50},
    {"exactly the view", 0, 100, 50, 100, 50},
};

TEST(PositionToShow, MovesAsLittleAsShowsTheControl) {
  for (const ScrollCase& c : kScrollCases)
    EXPECT_EQ(kessor::PositionToShow(c.Position, c.ViewLength, c.Start, c.Length), c.Result) << c.What;
}

}  // namespace
