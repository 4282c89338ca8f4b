// SPDX-License-Identifier: MIT
// The forms of kessor-calc's text: the marks --mark refuses, what a terminal
// is shown of a typed text, and the conversion to and from the locale's
// encoding.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ui/cli/locale_encoding.h"
#include "ui/cli/mark_option.h"
#include "ui/cli/terminal_text.h"

namespace kessor::cli {
namespace {

TEST(MarkFromOption, TakesOneCharacterThatCannotBePartOfANumber) {
  for (const char* mark : {".", ",", "\xC2\xB7", "\xD9\xAB", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "'", "x", "/"})
    EXPECT_EQ(MarkFromOption(mark), std::optional<std::string>(mark)) << mark;
  for (const char* refused :
       {"0", "5", "9", "+", "-", "E", "e", " ", "\t", "\n", "\x7F", "\xC2\xA0", "\xCC\x81", "\xE2\x80\x8B",
        "\xE2\x80\xAE", "\xEF\xBB\xBF", "\xEF\xB8\x8F", "\xE2\x80\xAF", "", "..", "\xFF", "\xC2"})
    EXPECT_FALSE(MarkFromOption(refused)) << refused;
}

TEST(EscapedForTerminal, Table) {
  const struct {
    const char* Text;
    const char* Shown;
  } cases[] = {
      {"'12.7' is not a valid floating point value.\n", "'12.7' is not a valid floating point value.\n"},
      {"\x1B[31mred", "\\x1B[31mred"},
      {"a\rb", "a\\x0Db"},
      {"tab\there", "tab\\x09here"},
      {"del\x7F", "del\\x7F"},
      {"back\\slash", "back\\\\slash"},
      {"\xC2\x9B" "2J", "\\u009B2J"},           // the C1 control CSI
      {"\xE2\x80\xAE" "abc", "\\u202Eabc"},     // right-to-left override
      {"\xFF\xC2", "\\xFF\\xC2"},               // bytes that are not UTF-8
      {"12\xC2\xB7" "7 \xE2\x82\xAC", "12\xC2\xB7" "7 \xE2\x82\xAC"},  // characters that show themselves stay
  };
  for (const auto& c : cases) EXPECT_EQ(EscapedForTerminal(c.Text), c.Shown) << c.Text;
}

TEST(LocaleEncoding, ConvertsBothWays) {
  const LocaleEncoding latin1("ISO-8859-1");
  EXPECT_FALSE(latin1.PassesBytes());
  EXPECT_EQ(latin1.ToUtf8("12\xB7" "7"), "12\xC2\xB7" "7");
  EXPECT_EQ(latin1.FromUtf8("2\xC2\xB7" "286"), "2\xB7" "286");
  EXPECT_EQ(latin1.FromUtf8("\xE2\x82\xAC 1"), "? 1");  // no euro sign in it
  const LocaleEncoding gb18030("GB18030");
  EXPECT_EQ(gb18030.ToUtf8("12\xA1\xA4" "7"), "12\xC2\xB7" "7");
  EXPECT_EQ(gb18030.FromUtf8("2\xC2\xB7" "286"), "2\xA1\xA4" "286");
  EXPECT_EQ(gb18030.ToUtf8("1\xA1"), "1\xEF\xBF\xBD");  // cut off in a character
  for (const char* passes : {"UTF-8", "ANSI_X3.4-1968"}) {
    const LocaleEncoding same(passes);
    EXPECT_TRUE(same.PassesBytes());
    EXPECT_EQ(same.ToUtf8("\xFF\xB7"), "\xFF\xB7");
    EXPECT_EQ(same.FromUtf8("\xFF\xB7"), "\xFF\xB7");
  }
}

}  // namespace
}  // namespace kessor::cli
