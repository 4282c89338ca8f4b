// SPDX-License-Identifier: MIT
// What every implementation of the 80-bit extended format shares: the stored
// fields of a number and the named queries on them, and the status flags that
// the calculation treats as failures.
//
// A number is stored as a 16-bit sign-and-exponent word and a 64-bit
// significand whose top bit, the integer bit, is explicit. The exponent field
// is biased by 16383: a normal number with field e is
// Significand × 2^(e − 16383 − 63). Field 0 holds zeros and denormals; the
// field with every bit set holds the infinities (integer bit alone) and the
// NaNs.
#pragma once

#include <cstdint>

// The fields above and the calculation's results hold 64-bit integers and
// doubles, whose alignment in a structure differs between ABIs of one
// processor and with flags such as -malign-double: every part of the program
// must be built with the one the library was built with.
#if defined(__i386__) && !defined(_WIN32)
static_assert(alignof(double) == 4 && alignof(std::uint64_t) == 4,
              "double and 64-bit integers are not aligned to 4 bytes as the 32-bit x86 System V ABI has them");
#elif defined(__i386__) || defined(__x86_64__)
static_assert(alignof(double) == 8 && alignof(std::uint64_t) == 8,
              "double and 64-bit integers are not aligned to 8 bytes as this ABI has them");
#endif

namespace kessor {

// The stored fields of an extended number: sign and 15-bit exponent in
// `SignExponent`, and the 64-bit significand with its explicit integer bit.
struct ExtendedBits {
  std::uint16_t SignExponent;
  std::uint64_t Significand;
};

inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint16_t kExponentMask = 0x7FFF;
// The exponent field of the infinities and NaNs.
inline constexpr int kSpecialExponentField = 0x7FFF;
inline constexpr int kExponentBias = 16383;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

constexpr bool IsNegative(ExtendedBits bits) { return (bits.SignExponent & kSignBit) != 0; }
constexpr int ExponentField(ExtendedBits bits) { return bits.SignExponent & kExponentMask; }
constexpr bool HasIntegerBit(ExtendedBits bits) { return (bits.Significand & kIntegerBit) != 0; }

// A zero or a denormal: the exponent field is 0.
constexpr bool IsZeroOrDenormal(ExtendedBits bits) { return ExponentField(bits) == 0; }
// An infinity or a NaN (or a pattern of that field the processor refuses).
constexpr bool IsInfinityOrNaN(ExtendedBits bits) { return ExponentField(bits) == kSpecialExponentField; }
constexpr bool IsInfinity(ExtendedBits bits) { return IsInfinityOrNaN(bits) && bits.Significand == kIntegerBit; }

// The power of two of the integer bit, for a number whose exponent field is
// neither 0 nor that of the infinities: the number lies in [2^e, 2^(e+1)).
constexpr int BinaryExponent(ExtendedBits bits) { return ExponentField(bits) - kExponentBias; }

// The sign-and-exponent word of a number with the given sign and field.
constexpr std::uint16_t SignExponentWord(bool negative, unsigned field) {
  return static_cast<std::uint16_t>((negative ? kSignBit : 0u) | field);
}

// The status flags that the calculation treats as failures.
struct FpFlags {
  bool Invalid = false;
  bool ZeroDivide = false;
  bool Overflow = false;
  bool Any() const { return Invalid || ZeroDivide || Overflow; }
};

}  // namespace kessor
