// The decimal mark of the user's regional settings: the one character between
// integer and fraction digits, both when numbers are read and when shown.
#pragma once

#include "ui/common/decimal_mark_rule.h"  // DecimalMarkFrom

namespace kessor {

// The mark the next Calculate uses. "." until ReadDecimalMark() has run.
extern char DecimalMark;

// Sets DecimalMark from the user's POSIX locale (LC_ALL, LC_NUMERIC, LANG).
// The thread's locale is first set back to the process-wide one; the numeric
// locale of the process is "C" again afterwards, so nothing else that formats
// or reads numbers is affected.
void ReadDecimalMark();

}  // namespace kessor
