// SPDX-License-Identifier: MIT
// An extended number as a long double, which holds it exactly wherever long
// double has at least a 64-bit significand (the x86 extended format, IEEE
// quadruple), and back where long double is the extended format itself.
#pragma once

#include <cfloat>
#include <cmath>

#include "calculation/extended.h"
#include "calculation/extended_long_double.h"

namespace kessor {

static_assert(LDBL_MANT_DIG >= 64, "long double cannot hold every extended number");

#if !KESSOR_LONG_DOUBLE_IS_EXTENDED
// For finite numbers and infinities. (Where long double is the extended
// format itself, extended_long_double.h converts by the bits.)
inline long double ToLongDouble(Extended x) {
  const ExtendedBits bits = ToBits(x);
  long double magnitude;
  if (IsInfinityOrNaN(bits)) {
    magnitude = HUGE_VALL;
  } else {
    const int binaryExponent = IsZeroOrDenormal(bits) ? 1 - kExponentBias : BinaryExponent(bits);
    magnitude = std::ldexp(static_cast<long double>(bits.Significand), binaryExponent - 63);
  }
  return IsNegative(bits) ? -magnitude : magnitude;
}
#endif

}  // namespace kessor
