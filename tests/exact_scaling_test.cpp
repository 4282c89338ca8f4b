// SPDX-License-Identifier: MIT
// The integer scaling by small powers of ten against the floating-point steps
// it stands in for, and the readings and displays built on it against the
// reference model: the same bits wherever the integer way is taken, and at
// its edges, where the floating-point steps take over.
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "calculation/exact_scaling.h"
#include "calculation/power_of_ten.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "extended_conversions.h"
#include "hex.h"
#include "random_texts.h"
#include "reference_model.h"

namespace kessor {
namespace {

// Significands that end the rounding in each of its ways: the smallest and
// largest (whose rounding up carries out of the top bit), the odd and even
// neighbours of each, and a few in between.
const std::uint64_t kEdgeSignificands[] = {
    std::uint64_t{1} << 63,       (std::uint64_t{1} << 63) + 1, (std::uint64_t{1} << 63) + 2, UINT64_MAX,
    UINT64_MAX - 1,               UINT64_MAX - 2,               0xCCCCCCCCCCCCCCCDu,          0xA000000000000000u,
    0xE8D4A51000000000u /*10^12*/, 0x8AC7230489E80000u /*10^19*/,
};

// x × 10^p as ScalePowerOfTen computes it, in the floating-point unit (or the
// software format) under the calculation's mode.
Extended ByFloatingPoint(BinaryNumber x, int p) {
  return ScalePowerOfTen(ToExtended(x, false), p);
}

TEST(ExactScaling, EqualsTheFloatingPointScaling) {
  std::mt19937_64 random(14);
  auto check = [](BinaryNumber x, int p) {
    const Extended exact = ToExtended(ScaleByExactPowerOfTen(x, p), false);
    ASSERT_EQ(Hex(exact), Hex(ByFloatingPoint(x, p))) << Hex(ToExtended(x, false)) << " × 10^" << p;
  };
  for (int p = -kLargestExactPower; p <= kLargestExactPower; ++p) {
    for (std::uint64_t s : kEdgeSignificands) check({s, -63}, p);
    for (int i = 0; i < 20000; ++i) check({random() | (std::uint64_t{1} << 63), -63 + int(random() % 40)}, p);
    // Neighbours of 2^63 × 10^-p, whose scaling by 10^p lies next to a power
    // of two: the rounding up that carries out of the top bit.
    const ExtendedBits near = ToBits(ByFloatingPoint({std::uint64_t{1} << 63, 0}, -p));
    for (int step = -3; step <= 3; ++step) {
      const std::uint64_t s = near.Significand + static_cast<std::uint64_t>(step);
      if (s >> 63) check({s, -63}, p);
    }
    // Significands with few bits set, whose products and quotients often end
    // in long runs of zeros or ones: ties and near ties.
    for (int i = 0; i < 5000; ++i) {
      const std::uint64_t s = (std::uint64_t{1} << 63) | (random() & random() & random()) | (i & 1);
      check({s, -63}, p);
    }
  }
}

TEST(ExactScaling, RoundsToWholeNumbersAsTheFloatingPointUnit) {
  std::mt19937_64 random(15);
  auto check = [](BinaryNumber x) {
    FpEnvironmentGuard guard;
    const Extended byUnit = RoundToWhole(ToExtended(x, false));
    ASSERT_EQ(static_cast<long double>(RoundToWholeNumber(x)), ToLongDouble(byUnit)) << Hex(ToExtended(x, false));
  };
  // From 1/8, far below the half that rounds up, to 2^64: every exponent whose
  // rounding differs, and a few that all give 0.
  for (int exponent = -66; exponent <= 0; ++exponent) {
    for (std::uint64_t s : kEdgeSignificands) check({s, exponent});
    // Exact halves, odd and even below them.
    if (exponent < 0) {
      const int cut = -exponent;
      for (std::uint64_t above : {std::uint64_t{2}, std::uint64_t{3}}) {
        if (cut < 62) check({(std::uint64_t{1} << 63) | (above << cut) | (std::uint64_t{1} << (cut - 1)), exponent});
      }
    }
    for (int i = 0; i < 2000; ++i) check({random() | (std::uint64_t{1} << 63), exponent});
  }
  EXPECT_EQ(RoundToWholeNumber({std::uint64_t{1} << 63, -64}), 0u);   // one half: to the even 0
  EXPECT_EQ(RoundToWholeNumber({(std::uint64_t{3} << 62), -63}), 2u);  // one and a half: to 2
  EXPECT_EQ(RoundToWholeNumber({UINT64_MAX, -66}), 0u);                // below one half
}

// The reference model computes in long double, taken to be the extended format.
#if KESSOR_LONG_DOUBLE_IS_EXTENDED
void ExpectSameReading(const std::string& text) {
  const Result<Extended> read = ReadNumber(text, ".");
  const std::optional<long double> want = reference::Read(text, ".");
  ASSERT_EQ(read.Ok(), want.has_value()) << text;
  if (read.Ok()) {
    ASSERT_EQ(Hex(read.Value()), Hex(*want)) << text;
  }
}

// The texts at the edges of the integer reading: 19 and 20 digits (the whole
// number near 2^64, where the digits stop being exact), powers of ten of 19
// and 20 either way, ties of the rounding, zeros of both signs.
TEST(ExactScaling, ReadsTextsAtTheEdgesAsTheFloatingPointSteps) {
  const char* const texts[] = {
      "12.7", "17.272", "100", "80.1", "-0", "0.000", "-.0E-400", "0E4999", "0.0000000000000000000001",
      "18446744073709551615",   // 2^64 − 1: its last digit is not taken exactly
      "1844674407370955161",    // 20 digits would be too many from here on
      "18446744073709551609", "9999999999999999999", "99999999999999999999", "10000000000000000000",
      "3689348814741910325E1",  // × 10 gives an odd 65-bit number: a tie, to even
      "3689348814741910323E1", "3689348814741910327E1", "1E19", "1E20", "1E-19", "1E-20", "1.5E-19",
      "123456789.0123456789", "0.1234567890123456789", "1234567890123456789E-19", "1234567890123456789E19",
      "9999999999999999999E19", "9999999999999999999E-19", "5E-1", "25E-2", "-7.0E+3", " 42 ", "1e0500",
  };
  for (const char* text : texts) ExpectSameReading(text);
}

TEST(ExactScaling, ReadsRandomTextsAsTheFloatingPointSteps) {
  RandomTexts texts(141);
  std::mt19937 random(142);
  for (int i = 0; i < 100000; ++i) ExpectSameReading(texts.Next("."));
  // Texts of up to 20 digits with small exponents, where the integer reading
  // is taken most.
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const int digits = 1 + int(random() % 20);
    const int point = int(random() % unsigned(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += char('0' + random() % 10);
    }
    text += 'E';
    text += std::to_string(int(random() % 41) - 20);
    ExpectSameReading(text);
  }
}

void ExpectSameText(Extended x) {
  ASSERT_EQ(ShowNumber(x, "."), reference::Show(ToLongDouble(x), ".")) << Hex(x);
}

// Values whose 18-digit rounding is a tie, or carries into a 19th digit, or
// whose estimated exponent is one off, and the two ends of the integer way.
TEST(ExactScaling, ShowsValuesAtTheEdgesAsTheFloatingPointSteps) {
  for (const char* text : {"2.286", "163.677", "1636.775", "0.281500000000001", "-163.677", "0.5615", "1.0",
                            "10.0", "0.1", "999999999999999999.5", "99999999999999999.5", "999999999999999.5",
                            "9.999999999999999995", "0.0999999999999999999", "1e19", "1e20", "1e36", "1e37",
                            "1e38", "0.9e-1", "1e-2", "1e-3", "123456789012345678.0", "1234567890123456789.0",
                            "0.15", "1e15", "999999999999999.0"}) {
    // Read as the program reads a typed text, so that the values are the same
    // wherever long double is not the extended format.
    const Extended v = ReadNumber(text, ".").Value();
    ExpectSameText(v);
    ExpectSameText(FromInt64(0) - v);
  }
  // The neighbours of powers of ten, one unit in the last place either way.
  for (int e = -3; e <= 38; ++e) {
    const Extended power = ScalePowerOfTen(FromInt64(1), e);
    const ExtendedBits bits = ToBits(power);
    for (int step = -2; step <= 2; ++step) {
      ExtendedBits near = bits;
      near.Significand += static_cast<std::uint64_t>(step);
      if (near.Significand >> 63) ExpectSameText(FromBits(near));
    }
  }
}

TEST(ExactScaling, ShowsRandomValuesAsTheFloatingPointSteps) {
  std::mt19937_64 random(143);
  for (int i = 0; i < 300000; ++i) {
    // Magnitudes from about 10^-12 to 10^45: the integer way and beyond it.
    const int field = 16383 - 40 + int(random() % 190);
    const auto sign = static_cast<std::uint16_t>(random() & 1 ? 0x8000 : 0);
    ExpectSameText(FromBits({static_cast<std::uint16_t>(sign | field), random() | (std::uint64_t{1} << 63)}));
  }
}

#endif

}  // namespace
}  // namespace kessor
