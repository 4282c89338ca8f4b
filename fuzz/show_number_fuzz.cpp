// SPDX-License-Identifier: MIT
// Fuzz target: ShowNumber on any 80-bit pattern, with any bytes as the
// decimal mark, under any caller's floating-point mode.
//
// Input: the selector (mode and mark, see fuzz_support.h), then the ten
// bytes of the pattern as it lies in memory (significand, then sign and
// exponent); shorter inputs are ignored.
//
// Patterns that are not numbers have fixed texts: zeros, denormals and
// pseudo-denormals (exponent field 0) show as "0"; infinities as "INF" and
// "-INF"; NaNs, pseudo-infinities, pseudo-NaNs (exponent field all ones) and
// unnormals (an exponent but no integer bit) as "NAN".
//
// For every normal number x, with the text t it shows as:
//   - the caller's control words, flags and x87 stack are as they were;
//   - t is what the reference model shows, whatever the mark;
// and, where the mark cannot be taken for part of a number's text (a digit,
// a sign or an exponent letter):
//   - t is the general format: a "-" exactly when x is negative, at most 15
//     significant digits, no trailing zeros, the mark only before fraction
//     digits, scientific form exactly when the leading digit stands for a
//     power of ten below -4 or above 14, an exponent without "+" or leading
//     zeros;
//   - ReadNumber accepts t with the same mark, and the value v it reads lies
//     within 15 significant digits of x: |v - x| is at most half a unit in
//     the 15th digit of t (plus 0.2% for the first rounding to 18 digits),
//     plus a few units in the last place of the extended format for the
//     reading's own roundings. This holds up to the largest extended value:
//     its 16th digit is 1, so no text rounds up past the extended range;
//   - t is a fixed point: ShowNumber(v) gives t again, except that a t of a
//     value just above the smallest normal number may stand for a number
//     below it, which reads as a denormal and shows as "0"; that happens only
//     when x has the smallest exponent field, 1.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "calculation/extended_format.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "fuzz_support.h"
#include "reference_model.h"

namespace kessor::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The significant digits of a shown text and the power of ten its first one
// stands for, when the text is of the general format; else a reason.
struct ShownForm {
  std::string Digits;
  int LeadingPower = 0;
  std::string Fault;  // empty when the form is right
};

ShownForm ParseShown(const std::string& t, std::string_view mark, bool negative) {
  ShownForm form;
  std::size_t i = 0;
  if (negative != (!t.empty() && t[0] == '-')) return form.Fault = "sign", form;
  if (negative) ++i;
  std::string integer, fraction;
  while (i < t.size() && IsDigit(t[i])) integer += t[i++];
  if (std::string_view(t).substr(i).starts_with(mark)) {
    i += mark.size();
    while (i < t.size() && IsDigit(t[i])) fraction += t[i++];
    if (fraction.empty()) return form.Fault = "a mark without fraction digits", form;
    if (fraction.back() == '0') return form.Fault = "a trailing zero", form;
  }
  if (integer.empty()) return form.Fault = "no integer digits", form;
  if (integer.size() > 1 && integer[0] == '0') return form.Fault = "a leading zero", form;

  if (i < t.size() && t[i] == 'E') {
    ++i;
    bool negativeExponent = i < t.size() && t[i] == '-';
    if (negativeExponent) ++i;
    std::string exponent;
    while (i < t.size() && IsDigit(t[i])) exponent += t[i++];
    if (exponent.empty() || exponent.size() > 4 || (exponent.size() > 1 && exponent[0] == '0'))
      return form.Fault = "the exponent's digits", form;
    if (integer.size() != 1 || integer[0] == '0') return form.Fault = "the scientific form's first digit", form;
    form.LeadingPower = std::stoi(exponent) * (negativeExponent ? -1 : 1);
    if (form.LeadingPower >= -4 && form.LeadingPower <= 14) return form.Fault = "scientific form in the fixed range", form;
    form.Digits = integer + fraction;
  } else if (integer == "0") {
    const std::size_t zeros = fraction.find_first_not_of('0');
    if (zeros == std::string::npos) return form.Fault = "no significant digit", form;
    form.LeadingPower = -static_cast<int>(zeros) - 1;
    if (form.LeadingPower < -4) return form.Fault = "fixed form below 0.0001", form;
    form.Digits = fraction.substr(zeros);
  } else {
    form.LeadingPower = static_cast<int>(integer.size()) - 1;
    if (form.LeadingPower > 14) return form.Fault = "fixed form from 10^15 on", form;
    form.Digits = integer + fraction;
    while (form.Digits.size() > 1 && form.Digits.back() == '0') form.Digits.pop_back();
  }
  if (i != t.size()) return form.Fault = "characters after the number", form;
  if (form.Digits.size() > 15) return form.Fault = "more than 15 significant digits", form;
  return form;
}

// d1.d2d3... of the significant digits, between 1 and 10.
long double Significand(const std::string& digits) {
  long double m = 0, unit = 1;
  for (char c : digits) {
    m += (c - '0') * unit;
    unit /= 10;
  }
  return m;
}

}  // namespace
}  // namespace kessor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kessor;
  using namespace kessor::fuzz;
  const std::optional<PatternInput> input = ReadPatternInput(data, size);
  if (!input) return 0;
  const auto [selector, bits] = *input;
  const Extended x = FromBits(bits);
  const std::string_view mark = selector.Mark;

  const std::string text = UnderCallerMode(*selector.Mode, [&] { return ShowNumber(x, mark); });
  const std::string where = Hex(x) + " with mark " + MarkName(mark) + " shows as " + Quoted(text);

  const bool negative = IsNegative(bits);
  const int exponentField = ExponentField(bits);
  const bool integerBit = (bits.Significand >> 63) != 0;
  if (exponentField == 0) {
    KESSOR_FUZZ_CHECK(text == "0", where);
    return 0;
  }
  if (exponentField == kSpecialExponentField) {
    const bool infinity = bits.Significand == std::uint64_t{1} << 63;
    KESSOR_FUZZ_CHECK(text == (infinity ? (negative ? "-INF" : "INF") : "NAN"), where);
    return 0;
  }
  if (!integerBit) {
    KESSOR_FUZZ_CHECK(text == "NAN", where);
    return 0;
  }

  // A normal number.
  const long double xl = ToLongDouble(x);
  const std::string plain = reference::Show(xl, mark);
  KESSOR_FUZZ_CHECK(text == plain, where << "; the reference model shows " << Quoted(plain));
  if (!MarkStandsApart(mark)) return 0;
  const ShownForm form = ParseShown(text, mark, negative);
  KESSOR_FUZZ_CHECK(form.Fault.empty(), where << ": not the general format (" << form.Fault << ")");

  const Result<Extended> back = UnderCallerMode(*selector.Mode, [&] { return ReadNumber(text, mark); });
  KESSOR_FUZZ_CHECK(back.Ok(), where << ", which is not read back: " << Quoted(back.Failure().Message));
  const long double v = ToLongDouble(back.Value());
  const long double error = std::fabs(v - xl) / std::fabs(xl);
  const long double bound = 0.5e-14L * 1.002L / Significand(form.Digits) + 0x1p-60L;
  KESSOR_FUZZ_CHECK(error <= bound, where << ", which reads back as " << Hex(v) << ": relative error "
                                          << static_cast<double>(error) << " above " << static_cast<double>(bound));

  const std::string again = ShowNumber(back.Value(), mark);
  if (ExponentField(ToBits(back.Value())) == 0) {
    KESSOR_FUZZ_CHECK(exponentField == 1 && again == "0", where << ", which reads back as the denormal " << Hex(v));
  } else {
    KESSOR_FUZZ_CHECK(again == text, where << ", which reads back as " << Hex(v) << " and shows as " << Quoted(again));
  }
  return 0;
}
