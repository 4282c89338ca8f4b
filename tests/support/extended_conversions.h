// An extended number as a long double, which holds it exactly wherever long
// double has at least a 64-bit significand (the x86 extended format, IEEE
// quadruple), and back where long double is the extended format itself.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstring>

#include "calculation/extended.h"

namespace kessor {

static_assert(LDBL_MANT_DIG >= 64, "long double cannot hold every extended number");

// For finite numbers and infinities.
inline long double ToLongDouble(Extended x) {
  const ExtendedBits bits = ToBits(x);
  const int field = bits.SignExponent & 0x7FFF;
  long double magnitude;
  if (field == 0x7FFF) {
    magnitude = HUGE_VALL;
  } else {
    magnitude = std::ldexp(static_cast<long double>(bits.Significand), (field == 0 ? 1 : field) - 16383 - 63);
  }
  return (bits.SignExponent & 0x8000) ? -magnitude : magnitude;
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// Where long double is the x86 extended format itself: its bits as they are.
#define KESSOR_LONG_DOUBLE_IS_EXTENDED 1
inline Extended FromLongDouble(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof bytes);
  ExtendedBits bits;
  std::memcpy(&bits.Significand, bytes, 8);
  std::memcpy(&bits.SignExponent, bytes + 8, 2);
  return FromBits(bits);
}
#endif

}  // namespace kessor
