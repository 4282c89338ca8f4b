// SPDX-License-Identifier: MIT
// A number times or divided by a power of ten of at most 19, rounded to the
// extended format's 64-bit significand, in integer arithmetic alone.
//
// Up to 10^19 every power of ten is exact in extended (10^27 is the last), so
// the floating-point unit's x × 10^p and x / 10^p are the exact product or
// quotient rounded once, to nearest with ties to even. The same rounding done
// here on integers gives the same number and leaves the floating-point status
// flags untouched: clearing a raised flag afterwards is one of the slowest
// things the unit does. The conversions use it where it applies and the
// floating-point steps everywhere else.
#pragma once

#include <bit>
#include <cstdint>

#include "calculation/extended.h"
#include "calculation/uint128.h"

namespace kessor {
inline namespace KESSOR_FORMAT_NAMESPACE {

// A positive number Significand × 2^Exponent with 2^63 ≤ Significand < 2^64:
// the fields of a normal extended number, its exponent unbiased and counted
// from the significand's lowest bit.
struct BinaryNumber {
  std::uint64_t Significand;
  int Exponent;
};

inline constexpr int kLargestExactPower = 19;

namespace exact_scaling {

inline constexpr std::uint64_t kPowersOfTen[kLargestExactPower + 1] = {
    1u,
    10u,
    100u,
    1000u,
    10000u,
    100000u,
    1000000u,
    10000000u,
    100000000u,
    1000000000u,
    10000000000u,
    100000000000u,
    1000000000000u,
    10000000000000u,
    100000000000000u,
    1000000000000000u,
    10000000000000000u,
    100000000000000000u,
    1000000000000000000u,
    10000000000000000000u,
};

// The quotient and remainder of (high·2^64 + low) / divisor, high < divisor.
inline soft::Division DivideToWord(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__) && defined(__GNUC__)
  // One instruction; the compiler's 128-bit division would call a routine
  // that does not know the quotient fits 64 bits.
  std::uint64_t quotient, remainder;
  asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor) : "cc");
  return {quotient, remainder};
#else
  return soft::Divide(high, low, divisor);
#endif
}

// Rounds `kept` up when what was cut off below it is more than half of its
// last unit, or exactly half and `kept` is odd; a carry out of the top bit
// gives 2^63 and one more in the exponent.
inline BinaryNumber RoundUpIf(bool up, std::uint64_t kept, int exponent) {
  if (!up) return {kept, exponent};
  if (++kept == 0) return {std::uint64_t{1} << 63, exponent + 1};
  return {kept, exponent};
}

}  // namespace exact_scaling

// x × 10^p for p from -19 to 19, rounded once to 64 significant bits.
inline BinaryNumber ScaleByExactPowerOfTen(BinaryNumber x, int p) {
  using namespace exact_scaling;
  if (p == 0) return x;
  if (p > 0) {
    // The product has 64 to 128 bits; its top 64 are kept.
    const soft::U128 product = soft::Multiply(x.Significand, kPowersOfTen[p]);
    const int shift = std::countl_zero(product.Hi);
    const soft::U128 aligned = soft::ShiftLeft(product, shift);
    const std::uint64_t half = std::uint64_t{1} << 63;
    const bool up = aligned.Lo > half || (aligned.Lo == half && (aligned.Hi & 1) != 0);
    return RoundUpIf(up, aligned.Hi, x.Exponent + 64 - shift);
  }
  // The divisor with its top bit set, and the dividend x shifted so that the
  // quotient has exactly 64 bits: by 64 when x is below the divisor, by 63
  // otherwise (both lie between 2^63 and 2^64).
  const std::uint64_t power = kPowersOfTen[-p];
  const int normalise = std::countl_zero(power);
  const std::uint64_t divisor = power << normalise;
  const bool below = x.Significand < divisor;
  const soft::Division d = below ? DivideToWord(x.Significand, 0, divisor)
                                 : DivideToWord(x.Significand >> 1, x.Significand << 63, divisor);
  // Up when the remainder is more than half the divisor. It is never exactly
  // half: a quotient ending in a half would make x a multiple of 5^-p, and
  // x / 5^-p, below 2^62, has too few bits to need any rounding.
  const bool up = d.Remainder > divisor - d.Remainder;
  return RoundUpIf(up, d.Quotient, x.Exponent + normalise - (below ? 64 : 63));
}

// A whole number above zero as a binary number (exact).
inline BinaryNumber BinaryNumberOf(std::uint64_t whole) {
  const int shift = std::countl_zero(whole);
  return {whole << shift, -shift};
}

// x rounded to a whole number, to nearest with ties to even; x must be below
// 2^64.
inline std::uint64_t RoundToWholeNumber(BinaryNumber x) {
  if (x.Exponent >= 0) return x.Significand;  // x < 2^64 leaves only Exponent 0
  if (x.Exponent < -64) return 0;             // below 1/2
  const int cut = -x.Exponent;
  const std::uint64_t whole = cut == 64 ? 0 : x.Significand >> cut;
  const std::uint64_t below = cut == 64 ? x.Significand : x.Significand & ((std::uint64_t{1} << cut) - 1);
  const std::uint64_t half = std::uint64_t{1} << (cut - 1);
  return below > half || (below == half && (whole & 1) != 0) ? whole + 1 : whole;
}

// The extended number ±x; x within the normal range.
inline Extended ToExtended(BinaryNumber x, bool negative) {
  return FromBits({SignExponentWord(negative, static_cast<unsigned>(x.Exponent + 63 + kExponentBias)), x.Significand});
}

// The magnitude of a normal extended number.
inline BinaryNumber MagnitudeOf(ExtendedBits bits) {
  return {bits.Significand, BinaryExponent(bits) - 63};
}

}  // namespace KESSOR_FORMAT_NAMESPACE
}  // namespace kessor
