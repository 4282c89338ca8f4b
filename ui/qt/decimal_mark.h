// The decimal mark of the user's regional settings: the one character between
// integer and fraction digits, both when numbers are read and when shown.
#pragma once

namespace kessor {

// The mark the next Calculate uses. "." until ReadDecimalMark() has run.
extern char DecimalMark;

// The mark a locale's decimal symbol gives: that symbol when it is a single
// character, else "." (no symbol, an empty one, or one of several bytes).
// Only characters below 128 count as single: the texts travel as UTF-8, where
// every other character takes more than one byte.
char DecimalMarkFrom(const char* decimalSymbol);

// Sets DecimalMark from the user's POSIX locale (LC_ALL, LC_NUMERIC, LANG).
// The thread's locale is first set back to the process-wide one; the numeric
// locale of the process is "C" again afterwards, so nothing else that formats
// or reads numbers is affected.
void ReadDecimalMark();

}  // namespace kessor
