// Which decimal symbol of the regional settings becomes the decimal mark.
#pragma once

#include <cstring>

namespace kessor {

// The mark a decimal symbol gives, the symbol written in the 8-bit text
// encoding: that symbol when it is one byte, else "." (no symbol, an empty
// one, or one of several bytes). Only bytes below 128 count as one: the
// calculation's texts are UTF-8, where every other character takes more than
// one byte, so no typed text could hold such a mark.
inline char DecimalMarkFrom(const char* decimalSymbol) {
  if (decimalSymbol == nullptr || std::strlen(decimalSymbol) != 1) return '.';
  const unsigned char mark = static_cast<unsigned char>(decimalSymbol[0]);
  return mark < 128 ? static_cast<char>(mark) : '.';
}

}  // namespace kessor
