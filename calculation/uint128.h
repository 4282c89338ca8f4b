// SPDX-License-Identifier: MIT
// Unsigned 128-bit integers for the software extended format: the exact
// products, quotients and aligned sums that each rounded operation starts from.
//
// The compiler's own 128-bit integer is used where it has one (GCC and Clang
// on 64-bit targets); elsewhere, or with KESSOR_PORTABLE_UINT128 defined, the
// same operations are built from 64-bit halves.
//
// Each helper's precondition is checked by an assertion in debug builds.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(KESSOR_PORTABLE_UINT128)
#define KESSOR_HAVE_NATIVE_UINT128 1
#endif

namespace kessor::soft {

#ifdef KESSOR_HAVE_NATIVE_UINT128
// The compiler's own type, an extension of the language (hence __extension__).
__extension__ using NativeU128 = unsigned __int128;
#endif

struct U128 {
  std::uint64_t Hi = 0, Lo = 0;

  friend constexpr bool operator==(U128, U128) = default;
};

constexpr bool Less(U128 a, U128 b) { return a.Hi < b.Hi || (a.Hi == b.Hi && a.Lo < b.Lo); }
constexpr bool IsZero(U128 a) { return (a.Hi | a.Lo) == 0; }

constexpr U128 Add(U128 a, U128 b) {
  const std::uint64_t lo = a.Lo + b.Lo;
  return {a.Hi + b.Hi + (lo < a.Lo ? 1u : 0u), lo};
}

// a - b, for a >= b.
constexpr U128 Sub(U128 a, U128 b) {
  assert(!Less(a, b));
  return {a.Hi - b.Hi - (a.Lo < b.Lo ? 1u : 0u), a.Lo - b.Lo};
}

// Shifts by n ≥ 0 places; 128 or more leave nothing.
constexpr U128 ShiftLeft(U128 a, int n) {
  assert(n >= 0);
  if (n == 0) return a;
  if (n >= 128) return {};
  if (n >= 64) return {a.Lo << (n - 64), 0};
  return {(a.Hi << n) | (a.Lo >> (64 - n)), a.Lo << n};
}

constexpr U128 ShiftRight(U128 a, int n) {
  assert(n >= 0);
  if (n == 0) return a;
  if (n >= 128) return {};
  if (n >= 64) return {0, a.Hi >> (n - 64)};
  return {a.Hi >> n, (a.Lo >> n) | (a.Hi << (64 - n))};
}

// Shifts right and ORs every bit shifted out into the lowest bit, so that a
// later rounding still sees that something below it was not zero. n ≥ 0.
constexpr U128 ShiftRightSticky(U128 a, int n) {
  assert(n >= 0);
  if (n == 0) return a;
  if (n >= 128) return {0, IsZero(a) ? 0u : 1u};
  const U128 kept = ShiftRight(a, n);
  const bool lost = !(ShiftLeft(kept, n) == a);
  return {kept.Hi, kept.Lo | (lost ? 1u : 0u)};
}

constexpr int CountLeadingZeros(U128 a) {
  return a.Hi != 0 ? std::countl_zero(a.Hi) : 64 + std::countl_zero(a.Lo);
}

// The exact product of two 64-bit numbers.
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) {
#ifdef KESSOR_HAVE_NATIVE_UINT128
  const NativeU128 p = static_cast<NativeU128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
#endif
}

// The 256-bit product of two 128-bit numbers, as its high and low halves.
struct U256 {
  U128 Hi, Lo;
};

constexpr U256 Multiply(U128 a, U128 b) {
  const U128 ll = Multiply(a.Lo, b.Lo), lh = Multiply(a.Lo, b.Hi), hl = Multiply(a.Hi, b.Lo),
             hh = Multiply(a.Hi, b.Hi);
  // Column sums of the 64-bit words, carries propagated upwards.
  U128 middle = Add(Add(U128{0, ll.Hi}, U128{0, lh.Lo}), U128{0, hl.Lo});
  U128 upper = Add(Add(hh, U128{0, lh.Hi}), U128{0, hl.Hi});
  upper = Add(upper, U128{0, middle.Hi});
  return {upper, {middle.Lo, ll.Lo}};
}

// The quotient and remainder of (high·2^64 + low) / divisor, for a divisor
// with its top bit set and high < divisor, so that the quotient fits 64 bits.
struct Division {
  std::uint64_t Quotient, Remainder;
};

constexpr Division Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
  assert((divisor >> 63) != 0);  // normalised
  assert(high < divisor);        // the quotient fits 64 bits
#ifdef KESSOR_HAVE_NATIVE_UINT128
  const NativeU128 n = (static_cast<NativeU128>(high) << 64) | low;
  return {static_cast<std::uint64_t>(n / divisor), static_cast<std::uint64_t>(n % divisor)};
#else
  // Long division in base 2^32, two quotient digits, each estimated from the
  // leading digits and corrected at most twice (the divisor is normalised).
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xFFFFFFFFu;
  const std::uint64_t n1 = low >> 32, n0 = low & 0xFFFFFFFFu;

  std::uint64_t q1 = high / d1, r = high - q1 * d1;
  while (q1 >= kBase || q1 * d0 > ((r << 32) | n1)) {
    --q1;
    r += d1;
    if (r >= kBase) break;
  }
  const std::uint64_t rest = ((high << 32) | n1) - q1 * divisor;

  std::uint64_t q0 = rest / d1;
  r = rest - q0 * d1;
  while (q0 >= kBase || q0 * d0 > ((r << 32) | n0)) {
    --q0;
    r += d1;
    if (r >= kBase) break;
  }
  const std::uint64_t remainder = ((rest << 32) | n0) - q0 * divisor;
  return {(q1 << 32) | q0, remainder};
#endif
}

}  // namespace kessor::soft
