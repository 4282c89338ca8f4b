// SPDX-License-Identifier: MIT
// The decimal mark: the one character between integer and fraction digits,
// both when numbers are read and when they are shown, taken from the user's
// regional settings.
#pragma once

#include <string>
#include <string_view>

namespace kessor {

// The mark the next Calculate uses, one character in UTF-8. "." until
// ReadDecimalMark() has run.
extern std::string DecimalMark;

// The mark that a regional decimal symbol, given in UTF-8, makes: that
// symbol when it is one character, else "." (no symbol, an empty one, one
// of two or more characters, or bytes that are not UTF-8).
std::string DecimalMarkFrom(std::string_view decimalSymbol);

// Where a window program reads the user's decimal symbol: the POSIX locale,
// the regional settings of Windows.
class DecimalSymbolSource {
 public:
  virtual ~DecimalSymbolSource() = default;
  // The symbol in UTF-8, empty when the settings give none or one that the
  // platform does not take as a mark. Before reading it, the thread's locale
  // is set back to the user's default.
  virtual std::string ReadDecimalSymbol() const = 0;
};

// Sets DecimalMark from the source: at start-up, and again whenever the
// system says that its settings changed.
void ReadDecimalMark(const DecimalSymbolSource& source);

}  // namespace kessor
