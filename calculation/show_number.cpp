// SPDX-License-Identifier: MIT
#include "calculation/show_number.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "calculation/exact_scaling.h"
#include "calculation/unguarded.h"

namespace kessor {
inline namespace KESSOR_FORMAT_NAMESPACE {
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

// floor(k × log10 2) + 1, with log10 2 ≈ 19728 / 65536; one too low or too
// high at worst, which the rounding to 18 digits corrects.
int EstimatedDecimalExponent(int binaryExponent) {
  const int scaled = binaryExponent * kLog10Of2Q16;
  return (scaled >= 0 ? scaled / 65536 : -((-scaled + 65535) / 65536)) + 1;
}

Digits18 ToEighteenDigits(Extended magnitude, int binaryExponent) {
  int E = EstimatedDecimalExponent(binaryExponent);

  const Extended lower = FromInt64(100'000'000'000'000'000);   // 10^17
  const Extended upper = FromInt64(1'000'000'000'000'000'000);  // 10^18
  Extended whole = RoundToWhole(ScalePowerOfTenRaw(magnitude, kWorkingDigits - E));
  // An estimate one too low leaves at most 19 digits, below 2.37 × 10^18 (at
  // the top of the octave of 2^16188): divided by ten, they are 18 again.
  if (whole >= upper) {
    whole = RoundToWhole(whole / FromInt64(10));
    ++E;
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
std::optional<Digits18> ExactEighteenDigits(BinaryNumber magnitude, int binaryExponent) {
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
  } else if (*whole < lower) {
    --E;
    whole = scaledWhole(E);
    if (!whole) return std::nullopt;
  }
  return Digits18{static_cast<std::int64_t>(*whole), E};
}

// "00" to "99".
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number of decimal digits of n, for n below 10^4.
int DecimalDigits(int n) { return n >= 1000 ? 4 : n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// The text of a value that is not zero, infinite or invalid, from its 18
// digits, written straight into `text`: every character at its place, the
// digits from the last, two at a time.
void Compose(bool negative, const Digits18& d18, std::string_view mark, std::string& text) {
  // Second stage: round to 15 digits on the 16th alone, the 16th being 5 or
  // more exactly when the last three of the 18 make 500 or more. A carry out
  // of the first digit leaves 10^15: the single digit 1, one place up.
  int E = d18.E;
  auto shown = static_cast<std::uint64_t>(d18.Whole) / 1000;
  if (static_cast<std::uint64_t>(d18.Whole) % 1000 >= 500 && ++shown == 1'000'000'000'000'000) {
    shown = 100'000'000'000'000;
    ++E;
  }
  // Trailing zeros dropped: at most 14 of the 15 digits, so eight, four, two
  // and one at a time take them all.
  int count = kShownDigits;
  for (auto [power, n] : {std::pair<std::uint64_t, int>{100'000'000, 8}, {10'000, 4}, {100, 2}, {10, 1}}) {
    if (shown % power == 0) {
      shown /= power;
      count -= n;
    }
  }

  // Where the digits go: from `first` on, with the decimal mark (its bytes)
  // after the first `split` of them (none when split is count); what comes
  // before and after them.
  const bool scientific = E > kShownDigits || E < -3;
  const int sign = negative ? 1 : 0;
  const int markSize = static_cast<int>(mark.size());
  int first = sign, split = count, zerosAfter = 0;
  int exponent = E - 1;
  if (scientific) {
    split = 1;
  } else if (E <= 0) {
    first = sign + 1 + markSize - E;  // "0", the mark and -E zeros come first
  } else if (count <= E) {
    zerosAfter = E - count;
  } else {
    split = E;
  }
  const int markInDigits = split < count ? markSize : 0;
  const int digitsEnd = first + count + markInDigits;
  const int exponentDigits = scientific ? DecimalDigits(exponent < 0 ? -exponent : exponent) : 0;
  const int length =
      digitsEnd + zerosAfter + (scientific ? 1 + (exponent < 0 ? 1 : 0) + exponentDigits : 0);

  text.resize(static_cast<std::size_t>(length));
  char* out = text.data();
  if (negative) out[0] = '-';
  if (!scientific && E <= 0) {
    out[sign] = '0';
    mark.copy(out + sign + 1, mark.size());
    for (int i = sign + 1 + markSize; i < first; ++i) out[i] = '0';
  }
  auto put = [&](int i, char c) { out[first + i + (i >= split ? markSize : 0)] = c; };
  int i = count - 1;
  for (; i >= 1; i -= 2) {
    const std::size_t pair = 2 * static_cast<std::size_t>(shown % 100);
    shown /= 100;
    put(i, kDigitPairs[pair + 1]);
    put(i - 1, kDigitPairs[pair]);
  }
  if (i == 0) put(0, static_cast<char>('0' + shown));
  if (markInDigits) mark.copy(out + first + split, mark.size());
  for (int z = 0; z < zerosAfter; ++z) out[digitsEnd + z] = '0';
  if (scientific) {
    char* e = out + digitsEnd;
    *e++ = 'E';
    if (exponent < 0) {
      *e++ = '-';
      exponent = -exponent;
    }
    for (int d = exponentDigits - 1; d >= 0; --d) {
      e[d] = static_cast<char>('0' + exponent % 10);
      exponent /= 10;
    }
  }
}

// The text of x where its bits alone decide it (zero, the infinities and
// the invalid forms) or where its digits come from integer arithmetic; false
// where they need the floating-point steps.
bool ShowWithoutFloatingPoint(ExtendedBits bits, std::string_view decimalMark, std::string& text) {
  const bool negative = IsNegative(bits);
  if (IsZeroOrDenormal(bits)) {
    text.assign(1, '0');
  } else if (IsInfinity(bits)) {
    text.assign(negative ? "-INF" : "INF", negative ? 4 : 3);
  } else if (IsInfinityOrNaN(bits) || !HasIntegerBit(bits)) {
    text.assign("NAN", 3);
  } else {
    const std::optional<Digits18> d18 = ExactEighteenDigits(MagnitudeOf(bits), BinaryExponent(bits));
    if (!d18) return false;
    Compose(negative, *d18, decimalMark, text);
  }
  return true;
}

// The text by the floating-point steps, for a value that is not zero,
// infinite or invalid.
std::string ShowByFloatingPoint(Extended x, ExtendedBits bits, std::string_view decimalMark) {
  std::string text;
  Compose(IsNegative(bits), ToEighteenDigits(Abs(x), BinaryExponent(bits)), decimalMark, text);
  return text;
}

}  // namespace

std::string ShowNumberRaw(Extended x, std::string_view decimalMark) {
  const ExtendedBits bits = ToBits(x);
  std::string text;
  if (!ShowWithoutFloatingPoint(bits, decimalMark, text)) text = ShowByFloatingPoint(x, bits, decimalMark);
  return text;
}

std::string ShowNumber(Extended x, std::string_view decimalMark) {
  // Where no floating-point step is needed, there is no mode to set up and
  // no flag to give back.
  const ExtendedBits bits = ToBits(x);
  std::string text;
  if (ShowWithoutFloatingPoint(bits, decimalMark, text)) return text;
  FpEnvironmentGuard guard;
  text = ShowByFloatingPoint(x, bits, decimalMark);
  return text;
}

}  // namespace KESSOR_FORMAT_NAMESPACE
}  // namespace kessor
