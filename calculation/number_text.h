// SPDX-License-Identifier: MIT
// The form of a typed number, before any arithmetic: which characters make
// its sign, digits, decimal mark and exponent, by the rules of read_number.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kessor {

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of an accepted text.
struct NumberText {
  bool Negative = false;
  std::string_view IntegerDigits;
  std::string_view FractionDigits;
  std::int64_t Exponent = 0;  // -4999 to 4999
  // The digits as one whole number, while it stays below about 1.8 × 10^19,
  // where every step of their accumulation in extended is exact too.
  std::uint64_t Whole = 0;
  bool WholeIsExact = true;
};

// The parts of `text`, or nothing when it is not a number.
inline std::optional<NumberText> ParseNumberText(std::string_view text, std::string_view decimalMark) {
  NumberText number;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto digitsFrom = [&](std::size_t from) {
    for (; i < n && IsDecimalDigit(text[i]); ++i) {
      if (number.Whole > (UINT64_MAX - 9) / 10) number.WholeIsExact = false;
      number.Whole = number.Whole * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return text.substr(from, i - from);
  };

  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) number.Negative = text[i++] == '-';

  number.IntegerDigits = digitsFrom(i);
  bool tookMark = false;
  if (!decimalMark.empty() && text.substr(i).starts_with(decimalMark)) {
    tookMark = true;
    i += decimalMark.size();
    number.FractionDigits = digitsFrom(i);
  }
  if (number.IntegerDigits.empty() && !tookMark) return std::nullopt;

  // Exponent digits are taken while the exponent so far is below 500, so it
  // never exceeds 4999; a digit after that is left for the end check below.
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < n && IsDecimalDigit(text[i]) && number.Exponent < 500) number.Exponent = number.Exponent * 10 + (text[i++] - '0');
    if (negativeExponent) number.Exponent = -number.Exponent;
  }

  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;
  return number;
}

}  // namespace kessor
