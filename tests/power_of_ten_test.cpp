// SPDX-License-Identifier: MIT
// Scaling by a power of ten at the ends of its range: the sign of what
// vanishes, and the numbers that no factor changes.
#include <cstdint>

#include <gtest/gtest.h>

#include "calculation/power_of_ten.h"
#include "hex.h"

namespace kessor {
namespace {

TEST(ScalePowerOfTen, AtTheEndsOfTheRange) {
  const ExtendedBits three = ToBits(FromInt64(3));
  const ExtendedBits minusThree = ToBits(-FromInt64(3));
  const ExtendedBits plusZero{0x0000, 0}, minusZero{0x8000, 0};
  const ExtendedBits plusInfinity{0x7FFF, kIntegerBit}, minusInfinity{0xFFFF, kIntegerBit};
  const struct {
    ExtendedBits X;
    std::int64_t P;
    ExtendedBits Scaled;
  } cases[] = {
      // From 10^-5120 on, a zero of x's sign, without any division.
      {three, -5120, plusZero},
      {minusThree, -5120, minusZero},
      {minusThree, -6000, minusZero},
      {minusThree, INT64_MIN, minusZero},
      {minusZero, -5120, minusZero},
      // Just inside the range the divisions themselves end at a zero.
      {minusThree, -5119, minusZero},
      // Past 10^5120 the largest factor repeats until x is infinite.
      {three, 5120, plusInfinity},
      {minusThree, INT64_MAX, minusInfinity},
      {minusZero, 6000, minusZero},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(ScalePowerOfTen(FromBits(c.X), c.P)), Hex(c.Scaled)) << Hex(c.X) << " × 10^" << c.P;
  }
}

}  // namespace
}  // namespace kessor
