// The decimal mark of the user's regional settings: the one character between
// integer and fraction digits, both when numbers are read and when shown.
#pragma once

#include <string>

namespace kessor {

// The mark the next Calculate uses. "." until ReadDecimalMark() has run.
extern char DecimalMark;

// The mark a decimal symbol (UTF-16) gives: the symbol when it is one byte
// in the ANSI code page, else "." (see DecimalMarkFrom).
char DecimalMarkFromSymbol(const std::wstring& symbol);

// Sets DecimalMark from the user's decimal symbol. The thread's locale is
// first set back to the user's default. The symbol is the user's choice as
// the registry keeps it (HKCU\Control Panel\International, sDecimal), which
// changes at once when the user changes it, and the locale's symbol where
// the registry has none.
void ReadDecimalMark();

}  // namespace kessor
