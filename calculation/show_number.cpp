#include "calculation/show_number.h"

#include <cstdint>
#include <optional>

#include "calculation/exact_scaling.h"
#include "calculation/power_of_ten.h"

namespace kessor {
namespace {

constexpr int kShownDigits = 15;
constexpr int kWorkingDigits = 18;

// The magnitude as exactly 18 decimal digits (the first not 0) and the
// decimal exponent E with magnitude ≈ 0.d1d2…d18 × 10^E.
struct Digits18 {
  std::int64_t Whole;  // 10^17 ≤ Whole < 10^18
  int E;
};

// floor(k × log10 2) + 1, with log10 2 ≈ 19728 / 65536; one too low or too
// high at worst, which the rounding to 18 digits corrects.
int EstimatedDecimalExponent(int binaryExponent) {
  const int k = binaryExponent;
  return (k * 19728 >= 0 ? k * 19728 / 65536 : -((-k * 19728 + 65535) / 65536)) + 1;
}

Digits18 ToEighteenDigits(Extended magnitude, int binaryExponent) {
  int E = EstimatedDecimalExponent(binaryExponent);

  const Extended lower = FromInt64(100'000'000'000'000'000);   // 10^17
  const Extended upper = FromInt64(1'000'000'000'000'000'000);  // 10^18
  Extended whole = RoundToWhole(ScalePowerOfTenRaw(magnitude, kWorkingDigits - E));
  if (whole >= upper) {
    whole = RoundToWhole(whole / FromInt64(10));
    ++E;
    // 19 nines divided by ten round up to 10^18: that is 0.1 × 10^(E+1).
    if (whole >= upper) {
      whole = lower;
      ++E;
    }
  } else if (whole < lower) {
    --E;
    whole = RoundToWhole(ScalePowerOfTenRaw(magnitude, kWorkingDigits - E));
  }
  return {RoundToInt64(whole), E};
}

// The same 18 digits in integer arithmetic, where every scaling above is by
// a power of ten of at most 19 (one exact factor, one rounding): each step is
// the same rounding as the floating-point step it stands for, and none
// touches the floating-point state. Nothing where a scaling goes further.
std::optional<Digits18> ExactEighteenDigits(TBinaryNumber magnitude, int binaryExponent) {
  constexpr std::uint64_t lower = 100'000'000'000'000'000;   // 10^17
  constexpr std::uint64_t upper = 1'000'000'000'000'000'000;  // 10^18
  auto scaledWhole = [&](int E) -> std::optional<std::uint64_t> {
    const int p = kWorkingDigits - E;
    if (p < -kLargestExactPower || p > kLargestExactPower) return std::nullopt;
    return RoundToWholeNumber(ScaleByExactPowerOfTen(magnitude, p));
  };
  int E = EstimatedDecimalExponent(binaryExponent);
  std::optional<std::uint64_t> whole = scaledWhole(E);
  if (!whole) return std::nullopt;
  if (*whole >= upper) {
    *whole = RoundToWholeNumber(ScaleByExactPowerOfTen(BinaryNumberOf(*whole), -1));
    ++E;
    if (*whole >= upper) {
      *whole = lower;
      ++E;
    }
  } else if (*whole < lower) {
    --E;
    whole = scaledWhole(E);
    if (!whole) return std::nullopt;
  }
  return Digits18{static_cast<std::int64_t>(*whole), E};
}

// Places the digits in the chosen notation. The text is built in a buffer
// and copied into the string once: most results fit the string's own small
// storage and need no allocation at all.
std::string Layout(bool negative, const char* digits, int count, int E, char mark) {
  // The longest text, "-d.dddddddddddddddE-dddd", has 24 characters.
  char text[32];
  char* out = text;
  auto put = [&](const char* from, int n) {
    for (int i = 0; i < n; ++i) *out++ = from[i];
  };
  auto zeros = [&](int n) {
    for (int i = 0; i < n; ++i) *out++ = '0';
  };
  if (negative) *out++ = '-';
  if (E > kShownDigits || E < -3) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = mark;
      put(digits + 1, count - 1);
    }
    *out++ = 'E';
    int exponent = E - 1;
    if (exponent < 0) {
      *out++ = '-';
      exponent = -exponent;
    }
    char reversed[8];
    int n = 0;
    do {
      reversed[n++] = static_cast<char>('0' + exponent % 10);
      exponent /= 10;
    } while (exponent != 0);
    while (n > 0) *out++ = reversed[--n];
  } else if (E <= 0) {
    *out++ = '0';
    *out++ = mark;
    zeros(-E);
    put(digits, count);
  } else if (count <= E) {
    put(digits, count);
    zeros(E - count);
  } else {
    put(digits, E);
    *out++ = mark;
    put(digits + E, count - E);
  }
  return std::string(text, out);
}

// The text of a value that is not zero, infinite or invalid, from its 18
// digits.
std::string Compose(bool negative, const Digits18& d18, char DecimalMark) {
  // The 18 digits, taken as three groups of six so that the divisions by ten
  // run in three short chains instead of one long one.
  char digits[kWorkingDigits];
  const auto whole = static_cast<std::uint64_t>(d18.Whole);
  std::uint32_t groups[3] = {static_cast<std::uint32_t>(whole / 1'000'000'000'000),
                             static_cast<std::uint32_t>(whole / 1'000'000 % 1'000'000),
                             static_cast<std::uint32_t>(whole % 1'000'000)};
  for (int i = 5; i >= 0; --i) {
    for (int g = 0; g < 3; ++g) {
      digits[6 * g + i] = static_cast<char>('0' + groups[g] % 10);
      groups[g] /= 10;
    }
  }

  // Second stage: round to 15 digits on the 16th alone.
  int E = d18.E;
  int count = kShownDigits;
  if (digits[kShownDigits] >= '5') {
    int i = kShownDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';
      count = 1;
      ++E;
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  return Layout(negative, digits, count, E, DecimalMark);
}

// The text of x where its bits alone decide it (zero, the infinities and
// the invalid forms) or where its digits come from integer arithmetic;
// nothing where they need the floating-point steps.
std::optional<std::string> ShowWithoutFloatingPoint(ExtendedBits bits, char DecimalMark) {
  const bool negative = (bits.SignExponent & 0x8000) != 0;
  const int exponentField = bits.SignExponent & 0x7FFF;
  const bool integerBit = (bits.Significand >> 63) != 0;

  if (exponentField == 0) return "0";
  if (exponentField == 0x7FFF && bits.Significand == (std::uint64_t{1} << 63)) return negative ? "-INF" : "INF";
  if (exponentField == 0x7FFF || !integerBit) return "NAN";

  const std::optional<Digits18> d18 = ExactEighteenDigits(MagnitudeOf(bits), exponentField - 16383);
  if (!d18) return std::nullopt;
  return Compose(negative, *d18, DecimalMark);
}

// The text by the floating-point steps, for a value that is not zero,
// infinite or invalid.
std::string ShowByFloatingPoint(Extended x, ExtendedBits bits, char DecimalMark) {
  const bool negative = (bits.SignExponent & 0x8000) != 0;
  return Compose(negative, ToEighteenDigits(Abs(x), (bits.SignExponent & 0x7FFF) - 16383), DecimalMark);
}

}  // namespace

std::string ShowNumberRaw(Extended x, char DecimalMark) {
  const ExtendedBits bits = ToBits(x);
  if (std::optional<std::string> text = ShowWithoutFloatingPoint(bits, DecimalMark)) return std::move(*text);
  return ShowByFloatingPoint(x, bits, DecimalMark);
}

std::string ShowNumberStepByStep(Extended x, char DecimalMark) {
  const ExtendedBits bits = ToBits(x);
  const int exponentField = bits.SignExponent & 0x7FFF;
  if (exponentField == 0 || exponentField == 0x7FFF || (bits.Significand >> 63) == 0)
    return *ShowWithoutFloatingPoint(bits, DecimalMark);
  return ShowByFloatingPoint(x, bits, DecimalMark);
}

std::string ShowNumber(Extended x, char DecimalMark) {
  // Where no floating-point step is needed, there is no mode to set up and
  // no flag to give back.
  const ExtendedBits bits = ToBits(x);
  if (std::optional<std::string> text = ShowWithoutFloatingPoint(bits, DecimalMark)) return std::move(*text);
  FpEnvironmentGuard guard;
  return ShowByFloatingPoint(x, bits, DecimalMark);
}

}  // namespace kessor
