// SPDX-License-Identifier: MIT
#include "calculation/power_of_ten.h"

#include <cstddef>

#include "calculation/unguarded.h"

namespace kessor {
inline namespace KESSOR_FORMAT_NAMESPACE {
namespace {

#include "calculation/power_of_ten_tables.inc"

// The tables as numbers, converted from their stored bits at compile time:
// constants, so that a caller running before any dynamic initialisation (a
// global object's constructor elsewhere) finds them filled.
template <std::size_t N>
struct PowerTable {
  Extended Entries[N];
};

template <std::size_t N>
constexpr PowerTable<N> FromStoredBits(const ExtendedBits (&bits)[N]) {
  PowerTable<N> table{};
  for (std::size_t i = 0; i < N; ++i) table.Entries[i] = FromBits(bits[i]);
  return table;
}

constexpr PowerTable kSmall = FromStoredBits(kPowersOfTen);      // 10^r, r < 32
constexpr PowerTable kMedium = FromStoredBits(kPowersOfTen32);   // 10^(32k), k < 16
constexpr PowerTable kLarge = FromStoredBits(kPowersOfTen512);   // 10^(512m), m < 10

constexpr std::int64_t kLimit = 5120;  // 32 × 16 × 10
// The largest factor tabled, 10^4608, the last entry of the large table.
constexpr std::size_t kLargestIndex = std::size(kPowersOfTen512) - 1;
constexpr std::int64_t kLargestPower = 512 * kLargestIndex;
static_assert(kLargestPower == 4608 && kLargestPower < kLimit);

}  // namespace

Extended ScalePowerOfTenRaw(Extended x, std::int64_t p) {
  if (p <= -kLimit) return IsNegative(ToBits(x)) ? -FromInt64(0) : FromInt64(0);
  // Past 5120 the factor 10^4608 repeats; after at most three rounds x is an
  // infinity or a zero, which no further factor changes.
  while (p >= kLimit) {
    if (IsInfinityOrNaN(ToBits(x)) || x == FromInt64(0)) return x;
    x = x * kLarge.Entries[kLargestIndex];
    p -= kLargestPower;
  }
  const bool up = p > 0;
  const std::int64_t n = up ? p : -p;
  const Extended& small = kSmall.Entries[n % 32];
  const std::int64_t k = (n / 32) % 16;
  const std::int64_t m = n / 512;
  if (n % 32 != 0) x = up ? x * small : x / small;
  if (k != 0) x = up ? x * kMedium.Entries[k] : x / kMedium.Entries[k];
  if (m != 0) x = up ? x * kLarge.Entries[m] : x / kLarge.Entries[m];
  return x;
}

Extended ScalePowerOfTen(Extended x, std::int64_t p) {
  FpEnvironmentGuard guard;
  return ScalePowerOfTenRaw(x, p);
}

}  // namespace KESSOR_FORMAT_NAMESPACE
}  // namespace kessor
