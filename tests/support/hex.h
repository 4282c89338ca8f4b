// SPDX-License-Identifier: MIT
// Numbers as the hexadecimal digits of their stored bits, for reports that
// must show which bit differs: an extended number as its sign and exponent
// field (4 digits) then its significand (16), a double as its 16 digits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "calculation/extended.h"
#include "extended_conversions.h"

namespace kessor {

inline std::string Hex(ExtendedBits bits) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%04X%016llX", bits.SignExponent, static_cast<unsigned long long>(bits.Significand));
  return buffer;
}

inline std::string Hex(Extended x) { return Hex(ToBits(x)); }

inline std::string Hex(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(bits));
  return buffer;
}

#if KESSOR_LONG_DOUBLE_IS_EXTENDED
inline std::string Hex(long double x) { return Hex(FromLongDouble(x)); }
#endif

}  // namespace kessor
