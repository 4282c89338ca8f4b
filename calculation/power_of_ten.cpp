#include "calculation/power_of_ten.h"

namespace kessor {
namespace {

#include "calculation/power_of_ten_tables.inc"

// The tables as numbers, built once from their stored bits.
template <std::size_t N>
struct PowerTable {
  Extended Entries[N];
  explicit PowerTable(const ExtendedBits (&bits)[N]) {
    for (std::size_t i = 0; i < N; ++i) Entries[i] = FromBits(bits[i]);
  }
};

const PowerTable kSmall(kPowersOfTen);
const PowerTable kMedium(kPowersOfTen32);
const PowerTable kLarge(kPowersOfTen512);

constexpr std::int64_t kLimit = 5120;  // 32 × 16 × 10

}  // namespace

Extended ScalePowerOfTenRaw(Extended x, std::int64_t p) {
  if (p <= -kLimit) return ToBits(x).SignExponent & 0x8000 ? -FromInt64(0) : FromInt64(0);
  // Past 5120 the factor 10^4608 repeats; after at most three rounds x is an
  // infinity or a zero, which no further factor changes.
  while (p >= kLimit) {
    if ((ToBits(x).SignExponent & 0x7FFF) == 0x7FFF || x == FromInt64(0)) return x;
    x = x * kLarge.Entries[9];
    p -= 4608;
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

}  // namespace kessor
