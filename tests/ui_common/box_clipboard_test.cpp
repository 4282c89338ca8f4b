// SPDX-License-Identifier: MIT
// The block that Ctrl+C in an error box copies.
#include "ui/common/box_clipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case spells out the whole block, so a changed blank, line end or rule shows up as a
// difference. The empty case proves that the lines of the caption and the text stay in the block
// even with nothing on them.
TEST(CopiedFromBox, IsTheStandardBlockByteForByte) {
  struct {
    const char* Name;
    std::u16string Caption, Text, Copied;
  } const cases[] = {
      {"report", u"Kessor1", u"Floating point division by zero.",
       u"---------------------------\r\nKessor1\r\n---------------------------\r\n"
       u"Floating point division by zero.\r\n---------------------------\r\nOK   \r\n"
       u"---------------------------\r\n"},
      // Nothing in the caption or the text is changed, line breaks included.
      {"empty", u"", u"", u"---------------------------\r\n\r\n---------------------------\r\n\r\n"
                          u"---------------------------\r\nOK   \r\n---------------------------\r\n"},
      {"non-ASCII and a line break", u"\u00C4quivalent", u"'12,7\u00B5\u20AC'\n\U0001F600",
       u"---------------------------\r\n\u00C4quivalent\r\n---------------------------\r\n"
       u"'12,7\u00B5\u20AC'\n\U0001F600\r\n---------------------------\r\nOK   \r\n"
       u"---------------------------\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kessor::CopiedFromBox<char16_t>(c.Caption, c.Text), c.Copied) << c.Name;
  }
}

TEST(CopiedFromBox, RulesAreTwentySevenDashesAndOkHasThreeBlanks) {
  const std::string block = kessor::CopiedFromBox<char>("T", "x");
  // Finding 27 dashes and a line end at position 0, with no run of 28 anywhere, fixes the length
  // of the rules at exactly 27.
  EXPECT_EQ(block.find(std::string(27, '-') + "\r\n"), 0u);
  EXPECT_EQ(block.find(std::string(28, '-')), std::string::npos);
  EXPECT_NE(block.find("\r\nOK   \r\n"), std::string::npos);
  // Four rules of 27 dashes plus CR LF make 4 * 29 = 116; "T" and "x" with their line ends add 3
  // each and "OK   " with its own adds 7, so the block has 129 characters and nothing else.
  EXPECT_EQ(block.size(), 4 * 29 + 3 + 3 + 7u);
}

}  // namespace
