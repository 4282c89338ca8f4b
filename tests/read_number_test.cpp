// SPDX-License-Identifier: MIT
// Reading texts as numbers: what is accepted, what is rejected and with what message.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calculation/read_number.h"
#include "extended_conversions.h"
#include "fp_state.h"
#include "hex.h"

namespace kessor {
namespace {

TEST(ReadNumber, RejectionQuotesTheWholeTextUnchanged) {
  for (const std::string& text : {std::string(" 1x "), std::string("%s%n%d"), std::string("a\0b", 3), std::string("")}) {
    const Result<Extended> r = ReadNumber(text, ".");
    ASSERT_FALSE(r.Ok());
    EXPECT_EQ(r.Failure().Kind, FailureKind::EConvertError);
    EXPECT_EQ(r.Failure().Message, "'" + text + "' is not a valid floating point value");
  }
}

// Megabytes of digits take linear time; how they end decides the outcome.
TEST(ReadNumber, VeryLongTexts) {
  const std::string many(4'000'000, '7');
  EXPECT_FALSE(ReadNumber(many, ".").Ok());                      // beyond the extended range
  // Integer and fraction digits make one whole number before any scaling, so
  // a fraction of millions of significant digits overflows as well ...
  EXPECT_FALSE(ReadNumber("0." + many, ".").Ok());
  EXPECT_FALSE(ReadNumber(many + "E-4999", ".").Ok());
  // ... while leading zeros add nothing to it.
  const Result<Extended> small = ReadNumber("0." + std::string(2'000'000, '0') + "1", ".");
  ASSERT_TRUE(small.Ok());
  EXPECT_EQ(ToLongDouble(small.Value()), 0.0L);
}

// The digits alone reach the end of the extended range (about 1.19E4932)
// between 4933 and 4934 digits.
TEST(ReadNumber, DigitsUpToTheEndOfTheRange) {
  EXPECT_TRUE(ReadNumber("1" + std::string(4932, '0'), ".").Ok());  // 10^4932
  EXPECT_TRUE(ReadNumber(std::string(4931, '9') + ".5", ".").Ok());
  EXPECT_FALSE(ReadNumber(std::string(4933, '9'), ".").Ok());
  EXPECT_FALSE(ReadNumber(std::string(4932, '9') + ".5", ".").Ok());  // the fraction digits count too
  EXPECT_FALSE(ReadNumber("1" + std::string(4933, '0') + "E-4999", ".").Ok());
}

// The text ends where its view ends, not at a terminating zero: what follows
// in the caller's buffer is never looked at.
TEST(ReadNumber, ReadsNoFurtherThanTheTextGiven) {
  struct Case {
    const char* Buffer;
    std::size_t Length;
    const char* AsIfTyped;  // the same text on its own
  };
  for (const Case& c : {Case{"-5", 0, ""}, Case{" -5", 1, " "}, Case{"  5", 1, " "}, Case{"12.7e5", 4, "12.7"},
                        Case{"12.7.5", 3, "12."}, Case{"5  ", 2, "5 "}, Case{"5e+", 2, "5e"}, Case{"5e12", 3, "5e1"}}) {
    const std::string_view text(c.Buffer, c.Length);
    const Result<Extended> r = ReadNumber(text, ".");
    const Result<Extended> alone = ReadNumber(std::string(c.AsIfTyped), ".");
    ASSERT_EQ(r.Ok(), alone.Ok()) << c.Buffer << " cut to " << c.Length;
    if (r.Ok()) {
      EXPECT_EQ(Hex(r.Value()), Hex(alone.Value())) << c.Buffer << " cut to " << c.Length;
    } else {
      EXPECT_EQ(r.Failure().Message, alone.Failure().Message);
    }
  }
}

// The mark is one character, of one to four bytes in UTF-8; a text holding
// only part of it, or another character, is rejected whole.
TEST(ReadNumber, AnyMarkCharacter) {
  const struct {
    const char* Text;
    const char* Mark;
    const char* Value;  // the same number with a point, or null for a rejected text
  } cases[] = {
      {"1x5", "x", "1.5"},
      {"x5", "x", "0.5"},
      {"1x5", ".", nullptr},
      {"12\xC2\xB7" "7", "\xC2\xB7", "12.7"},
      {"\xC2\xB7" "5", "\xC2\xB7", "0.5"},
      {"5\xC2\xB7", "\xC2\xB7", "5"},
      {"-1\xE2\x82\xAC" "25E1", "\xE2\x82\xAC", "-12.5"},
      {"1\xF0\x9D\x9F\x98" "5", "\xF0\x9D\x9F\x98", "1.5"},
      {"12\xC2" "7", "\xC2\xB7", nullptr},              // the mark's first byte alone
      {"12\xB7" "7", "\xC2\xB7", nullptr},              // its last byte alone
      {"12\xC2\xB7\xC2\xB7" "7", "\xC2\xB7", nullptr},  // twice
      {"12.7", "\xC2\xB7", nullptr},
      {"12\xC2\xB7" "7", ".", nullptr},
      {"1\xE2\x82" "5", "\xE2\x82\xAC", nullptr},      // cut short
  };
  for (const auto& c : cases) {
    const Result<Extended> r = ReadNumber(c.Text, c.Mark);
    if (!c.Value) {
      ASSERT_FALSE(r.Ok()) << c.Text;
      EXPECT_EQ(r.Failure().Message, std::string("'") + c.Text + "' is not a valid floating point value");
    } else {
      ASSERT_TRUE(r.Ok()) << c.Text;
      EXPECT_EQ(Hex(r.Value()), Hex(ReadNumber(c.Value, ".").Value())) << c.Text;
    }
  }
}

}  // namespace
}  // namespace kessor
