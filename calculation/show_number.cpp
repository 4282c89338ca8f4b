#include "calculation/show_number.h"

#include <cstdint>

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

Digits18 ToEighteenDigits(Extended magnitude, int binaryExponent) {
  // floor(k × log10 2) + 1, with log10 2 ≈ 19728 / 65536; one too low or too
  // high at worst, which the rounding below corrects.
  const int k = binaryExponent;
  int E = (k * 19728 >= 0 ? k * 19728 / 65536 : -((-k * 19728 + 65535) / 65536)) + 1;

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

// Places the digits in the chosen notation.
std::string Layout(bool negative, const char* digits, int count, int E, char mark) {
  std::string text;
  text.reserve(32);
  if (negative) text += '-';
  if (E > kShownDigits || E < -3) {
    text += digits[0];
    if (count > 1) {
      text += mark;
      text.append(digits + 1, count - 1);
    }
    text += 'E';
    const int exponent = E - 1;
    if (exponent < 0) text += '-';
    text += std::to_string(exponent < 0 ? -exponent : exponent);
  } else if (E <= 0) {
    text += '0';
    text += mark;
    text.append(-E, '0');
    text.append(digits, count);
  } else if (count <= E) {
    text.append(digits, count);
    text.append(E - count, '0');
  } else {
    text.append(digits, E);
    text += mark;
    text.append(digits + E, count - E);
  }
  return text;
}

}  // namespace

std::string ShowNumberRaw(Extended x, char DecimalMark) {
  const ExtendedBits bits = ToBits(x);
  const bool negative = (bits.SignExponent & 0x8000) != 0;
  const int exponentField = bits.SignExponent & 0x7FFF;
  const bool integerBit = (bits.Significand >> 63) != 0;

  if (exponentField == 0) return "0";
  if (exponentField == 0x7FFF && bits.Significand == (std::uint64_t{1} << 63)) return negative ? "-INF" : "INF";
  if (exponentField == 0x7FFF || !integerBit) return "NAN";

  const Digits18 d18 = ToEighteenDigits(Abs(x), exponentField - 16383);

  char digits[kWorkingDigits];
  std::int64_t rest = d18.Whole;
  for (int i = kWorkingDigits - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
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

std::string ShowNumber(Extended x, char DecimalMark) {
  FpEnvironmentGuard guard;
  return ShowNumberRaw(x, DecimalMark);
}

}  // namespace kessor
