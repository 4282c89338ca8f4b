// The decimal mark from the regional decimal symbol.
#include "ui/common/decimal_mark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MarkCase {
  std::string Symbol;
  char Mark;
};

const MarkCase kMarkCases[] = {
    {",", ','},
    {".", '.'},
    {"'", '\''},
    {" ", ' '},
    {"", '.'},                       // the settings give none
    {std::string(1, '\0'), '.'},     // nor does a NUL, which ends a C string
    {",,", '.'},
    {"\xC2\xB7", '.'},               // a middle dot in UTF-8: two bytes
    {"\xD9\xAB", '.'},               // the Arabic decimal separator in UTF-8
    {"\xB7", '.'},                   // one byte, but no character of UTF-8 on its own
};

TEST(DecimalMarkFrom, IsTheSymbolWhenItIsOneByteElseAPoint) {
  for (const MarkCase& c : kMarkCases) {
    SCOPED_TRACE(c.Symbol);
    EXPECT_EQ(kessor::DecimalMarkFrom(c.Symbol), std::string(1, c.Mark));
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
  ChangingSymbol source({",", "\xC2\xB7", ".", ","});
  const char expected[] = {',', '.', '.', ','};
  for (const char mark : expected) {
    kessor::ReadDecimalMark(source);
    EXPECT_EQ(kessor::DecimalMark, std::string(1, mark)) << "after reading " << source.Readings();
  }
  kessor::DecimalMark.assign(1, '.');
}

}  // namespace
