// SPDX-License-Identifier: MIT
// The decimal mark kessor-calc takes from the user's locale when no --mark
// is given: the one the window would use.
#pragma once

#include <string>

namespace kessor::cli {

// The mark by the window's rule from the locale's decimal symbol, as the
// UTF-8 bytes of its one character. Only read: the window's DecimalMark is
// left as it is.
std::string LocaleDecimalMark();

}  // namespace kessor::cli
