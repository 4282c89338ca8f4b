#include "calculation/show_number.h"

#include <cstdint>

#include "calculation/unguarded.h"

namespace kessor {
namespace {

constexpr int kShownDigits = 15;
constexpr int kWorkingDigits = 18;
// log10 2 × 2^16, rounded: 19728 / 65536 ≈ 0.301025, against 0.301030.
constexpr int kLog10Of2Q16 = 19728;

// The magnitude as exactly 18 decimal digits (the first not 0) and the
// decimal exponent E with magnitude ≈ 0.d1d2…d18 × 10^E.
struct Digits18 {
  std::int64_t Whole;  // 10^17 ≤ Whole < 10^18
  int E;
};

Digits18 ToEighteenDigits(Extended magnitude, int binaryExponent) {
  // floor(k × log10 2) + 1, with log10 2 ≈ 19728 / 65536; one too low or too
  // high at worst, which the rounding below corrects.
  const int k = binaryExponent;
  const int scaled = k * kLog10Of2Q16;
  int E = (scaled >= 0 ? scaled / 65536 : -((-scaled + 65535) / 65536)) + 1;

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

}  // namespace

std::string ShowNumberRaw(Extended x, char decimalMark) {
  const ExtendedBits bits = ToBits(x);
  const bool negative = IsNegative(bits);

  if (IsZeroOrDenormal(bits)) return "0";
  if (IsInfinity(bits)) return negative ? "-INF" : "INF";
  if (IsInfinityOrNaN(bits) || !HasIntegerBit(bits)) return "NAN";

  const Digits18 d18 = ToEighteenDigits(Abs(x), BinaryExponent(bits));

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

  return Layout(negative, digits, count, E, decimalMark);
}

std::string ShowNumber(Extended x, char decimalMark) {
  FpEnvironmentGuard guard;
  return ShowNumberRaw(x, decimalMark);
}

}  // namespace kessor
