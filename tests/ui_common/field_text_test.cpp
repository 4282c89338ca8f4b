// SPDX-License-Identifier: MIT
// Where a pasted text ends in a single-line field, and the fields' length
// limit.
#include "ui/common/field_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using kessor::kFieldTextLimit;
using kessor::PastedTextEnd;
using kessor::StaysWithinLimit;

struct PastedCase {
  std::u16string Pasted;
  std::size_t Kept;
};

const PastedCase kPastedCases[] = {
    {u"", 0},
    {u"12.7", 4},
    {u"12.7\n17", 4},
    {u"1\r2", 1},
    {u"\r\n12.7", 0},
    {u"12.7\n", 4},
    {std::u16string(u"12\0.7", 5), 2},
    {std::u16string(u"\0\n1", 3), 0},
    {u" 1\t2 ", 5},              // tabs and blanks stay
    {u"1\u20282\u0085", 4},      // other separators stay
};

TEST(PastedTextEnd, EndsBeforeTheFirstLineBreakOrNul) {
  for (const PastedCase& c : kPastedCases) {
    EXPECT_EQ(PastedTextEnd(std::u16string_view(c.Pasted)), c.Kept) << c.Pasted.size();
    // The same for the Win32 program's wide texts.
    const std::wstring wide(c.Pasted.begin(), c.Pasted.end());
    EXPECT_EQ(PastedTextEnd(std::wstring_view(wide)), c.Kept) << c.Pasted.size();
  }
}

struct LimitCase {
  std::size_t Length;
  std::size_t Replaced;
  std::size_t Inserted;
  bool Stays;
};

const LimitCase kLimitCases[] = {
    {0, 0, kFieldTextLimit, true},              // an empty field takes a text of the limit
    {0, 0, kFieldTextLimit + 1, false},         // but not one unit more
    {kFieldTextLimit, kFieldTextLimit, kFieldTextLimit, true},  // a full field, all replaced
    {kFieldTextLimit, 0, 1, false},
    {kFieldTextLimit - 1, 0, 1, true},
    {5, 2, kFieldTextLimit - 3, true},          // the selection makes room
    {5, 2, kFieldTextLimit - 2, false},
    {kFieldTextLimit, 0, 0, true},              // inserting nothing
    {10, 0, SIZE_MAX, false},                  // no wrap-around
    {SIZE_MAX, 0, 1, false},
    {1, 2, 0, false},                          // more replaced than the field holds
};

TEST(StaysWithinLimit, AtAndAroundTheLimit) {
  for (const LimitCase& c : kLimitCases)
    EXPECT_EQ(StaysWithinLimit(c.Length, c.Replaced, c.Inserted), c.Stays)
        << c.Length << " " << c.Replaced << " " << c.Inserted;
}

}  // namespace
