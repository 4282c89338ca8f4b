// SPDX-License-Identifier: MIT
// The decimal mark from the regional decimal symbol.
#include "ui/common/decimal_mark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MarkCase {
  std::string Symbol;  // in UTF-8
  std::string Mark;
};

const MarkCase kMarkCases[] = {
    {",", ","},
    {".", "."},
    {"'", "'"},
    {" ", " "},
    {"\xC2\xB7", "\xC2\xB7"},          // a middle dot: one character of two bytes
    {"\xE2\x82\xAC", "\xE2\x82\xAC"},  // the euro sign, of three
    {"\xF0\x9D\x9F\x8E", "\xF0\x9D\x9F\x8E"},  // one outside the basic plane, of four
    {"", "."},                       // the settings give none
    {std::string(1, '\0'), "."},     // nor does a NUL, which ends a C string
    {",,", "."},
    {"\xC2\xB7\xC2\xB7", "."},          // two characters
    {"\xB7", "."},                   // a byte that is no character of UTF-8 on its own
    {"\xC2", "."},                   // a character cut short
    {"\xC0\xAE", "."},               // an overlong "."
    {"\xED\xA0\x80", "."},           // a surrogate
};

TEST(DecimalMarkFrom, IsTheSymbolWhenItIsOneCharacterElseAPoint) {
  for (const MarkCase& c : kMarkCases) {
    SCOPED_TRACE(c.Symbol);
    EXPECT_EQ(kessor::DecimalMarkFrom(c.Symbol), c.Mark);
  }
}

// A source whose symbol changes between readings, as the user's settings do.
class ChangingSymbol : public kessor::DecimalSymbolSource {
 public:
  explicit ChangingSymbol(std::vector<std::string> symbols) : symbols_(std::move(symbols)) {}
  std::string ReadDecimalSymbol() const override { return symbols_.at(readings_++); }
  std::size_t Readings() const { return readings_; }

 private:
  std::vector<std::string> symbols_;
  mutable std::size_t readings_ = 0;
};

TEST(ReadDecimalMark, FollowsEachReadingOfTheSource) {
  ChangingSymbol source({",", "\xC2\xB7", ",,", "."});
  const char* const expected[] = {",", "\xC2\xB7", ".", "."};
  for (const char* mark : expected) {
    kessor::ReadDecimalMark(source);
    EXPECT_EQ(kessor::DecimalMark, mark) << "after reading " << source.Readings();
  }
  kessor::DecimalMark.assign(1, '.');
}

}  // namespace
