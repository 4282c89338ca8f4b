/*
 * Matches a number text with one index that only moves forward, through blanks, sign, digits, mark
 * and exponent. The value is built only once the whole text has matched. All digits then form one
 * whole number, which a single scaling by a power of ten brings to size.
 */
#include "plain_reading.h"

#include <cmath>
#include <cstdint>

#include "tests/reference_model.h"

namespace kessor::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<long double> PlainRead(std::string_view text, char mark) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  const auto skipDigits = [&] {
    const std::size_t from = i;
    while (i < n && IsDigit(text[i])) ++i;
    return text.substr(from, i - from);
  };

  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view whole = skipDigits();
  std::string_view fraction;
  bool hasMark = false;
  if (i < n && text[i] == mark) {
    hasMark = true;
    ++i;
    fraction = skipDigits();
  }
  // A lone mark passes and reads as zero.
  if (whole.empty() && !hasMark) return std::nullopt;

  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    // The digit that takes the exponent to 500 or more is the last one taken.
    while (i < n && IsDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  // This also rejects exponent digits left unread: 1E5000 stops at 500 with a 0 remaining, while
  // 1E4999 is taken whole.
  if (i != n) return std::nullopt;

  long double value = 0;
  for (std::string_view digits : {whole, fraction}) {
    for (char c : digits) value = value * 10 + (c - '0');
  }
  if (!std::isfinite(value)) return std::nullopt;
  // 12.75 has become 1275 here, so its two fraction digits lower the exponent to -2.
  value = reference::Scale(value, exponent - static_cast<std::int64_t>(fraction.size()));
  if (!std::isfinite(value)) return std::nullopt;
  // Negating last lets "-0" give a negative zero.
  return negative ? -value : value;
}

}  // namespace kessor::fuzz
