// SPDX-License-Identifier: MIT
// The 80-bit extended format computed in software, with integers only: the
// same numbers, roundings, special values and status flags as the x86
// floating-point unit gives with every exception masked, rounding to nearest
// and a 64-bit significand, on any processor and with any compiler.
//
// The names live in kessor::soft; extended.h makes them the calculation's when
// the software format is selected, and a test can hold them beside the
// hardware ones. The status flags are kept per thread.
#pragma once

#include <cstdint>

#include "calculation/extended_format.h"

namespace kessor::soft {

// A number in the extended format, kept as its stored fields, in the order
// of ExtendedBits. Trivially copyable; a value type.
struct Extended {
  std::uint16_t SignExponent;
  std::uint64_t Significand;
};

constexpr ExtendedBits ToBits(Extended x) { return {x.SignExponent, x.Significand}; }
constexpr Extended FromBits(ExtendedBits bits) { return {bits.SignExponent, bits.Significand}; }

// Exact conversions: every double and every 64-bit integer is an extended
// number. A signalling NaN comes in quietened and raises the invalid flag.
Extended FromDouble(double d);
Extended FromInt64(std::int64_t n);

// The four operations, each rounded once to extended, to nearest with ties to
// even. Results too small for a normal number become denormals or zero;
// results too large become infinities and raise the overflow flag.
Extended operator+(Extended a, Extended b);
Extended operator-(Extended a, Extended b);
Extended operator*(Extended a, Extended b);
Extended operator/(Extended a, Extended b);

// The sign alone changes, whatever the number; no flag is raised.
inline Extended operator-(Extended a) { return {static_cast<std::uint16_t>(a.SignExponent ^ kSignBit), a.Significand}; }
inline Extended Abs(Extended a) { return {static_cast<std::uint16_t>(a.SignExponent & kExponentMask), a.Significand}; }

// Comparisons by value: -0 equals +0; a NaN, or a pattern the format does not
// support, is unordered and makes all three false. They raise no flag.
bool operator==(Extended a, Extended b);
bool operator<(Extended a, Extended b);
bool operator>=(Extended a, Extended b);

// Rounds to double; a result beyond the double range becomes an infinity and
// raises the overflow flag, one too small becomes a denormal or zero.
double ToDouble(Extended x);

// Rounds to a whole number, to nearest with ties to even; stays extended.
Extended RoundToWhole(Extended x);

// Rounds to a signed 64-bit integer, to nearest with ties to even. A value
// outside the 64-bit range, an infinity or a NaN raises the invalid-operation
// flag and gives the integer indefinite, -2^63.
std::int64_t RoundToInt64(Extended x);

// ln x = ln 2 × log2 x, with ln 2 rounded to extended as the hardware holds
// it, the product rounded once to extended. The logarithm of zero is -inf and
// raises the division-by-zero flag; that of a negative number is a NaN and
// raises the invalid-operation flag.
Extended Ln(Extended x);

void ClearFpFlags();
FpFlags ReadFpFlags();

// The caller's status flags, this thread's.
class FpEnvironment {
 public:
  static FpEnvironment Capture();
  void Restore() const;

 private:
  unsigned status_ = 0;
};

// For the lifetime of the guard the status flags start clear; on leaving, the
// caller's flags are put back as they were found. The software format always
// rounds to nearest with a 64-bit significand and never traps, so there is
// no mode to set.
class FpEnvironmentGuard {
 public:
  FpEnvironmentGuard() : saved_(FpEnvironment::Capture()) { ClearFpFlags(); }
  ~FpEnvironmentGuard() { saved_.Restore(); }
  FpEnvironmentGuard(const FpEnvironmentGuard&) = delete;
  FpEnvironmentGuard& operator=(const FpEnvironmentGuard&) = delete;

 private:
  FpEnvironment saved_;
};

}  // namespace kessor::soft
