// SPDX-License-Identifier: MIT
// Fuzz target: Ln on any 80-bit pattern, in the calculation's own
// floating-point mode, entered from any caller's mode.
//
// Input: the selector (mode and mark, see fuzz_support.h; the mark is
// not used), then the ten bytes of the pattern as it lies in memory
// (significand, then sign and exponent); shorter inputs are ignored.
//
// Properties, checked against the C library's logl, which shares no code
// with the calculation's logarithm:
//   - the caller's control words, flags and x87 stack are as they were;
//   - of a positive finite number (a denormal included), the result is within
//     one unit in the last place of logl, and neither the invalid-operation,
//     the division-by-zero nor the overflow flag is raised;
//   - of either zero, it is minus infinity with the division-by-zero flag;
//   - of a negative number or minus infinity, it is a NaN with the
//     invalid-operation flag;
//   - of plus infinity, it is plus infinity with no flag; of a NaN, a NaN.
// Patterns that are no number (an exponent without the integer bit, or an
// integer bit without an exponent) are only run, not checked.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "calculation/extended.h"
#include "fuzz_support.h"
#include "reference_model.h"

namespace kessor::fuzz {
namespace {

struct LnResult {
  Extended Value;
  FpFlags Flags;
};

// A NaN result, told by its bits, which hold it on every build (a long
// double that is no extended number may turn it into an infinity).
bool IsNaN(Extended x) {
  const ExtendedBits b = ToBits(x);
  return IsInfinityOrNaN(b) && !IsInfinity(b);
}

std::string Flags(const FpFlags& f) {
  return std::string(f.Invalid ? "I" : "-") + (f.ZeroDivide ? "Z" : "-") + (f.Overflow ? "O" : "-");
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

  const LnResult got = UnderCallerMode(*selector.Mode, [&] {
    const FpEnvironmentGuard guard;
    const Extended r = Ln(x);
    return LnResult{r, ReadFpFlags()};
  });

  if (IsZeroOrDenormal(bits) == HasIntegerBit(bits)) return 0;  // no number

  const long double xl = ToLongDouble(x);
  const long double r = ToLongDouble(got.Value);
  const std::string where = "Ln(" + Hex(x) + ") = " + Hex(got.Value) + " with the flags " + Flags(got.Flags);
  if (IsInfinityOrNaN(bits) && !IsInfinity(bits)) {
    KESSOR_FUZZ_CHECK(IsNaN(got.Value), where << "; the logarithm of a NaN is a NaN");
  } else if (xl == 0) {
    KESSOR_FUZZ_CHECK(!IsNaN(got.Value) && std::isinf(r) && r < 0 && got.Flags.ZeroDivide && !got.Flags.Invalid,
                      where << "; the logarithm of zero is minus infinity, dividing by zero");
  } else if (xl < 0) {
    KESSOR_FUZZ_CHECK(IsNaN(got.Value) && got.Flags.Invalid, where << "; the logarithm of a negative number is invalid");
  } else if (std::isinf(xl)) {
    KESSOR_FUZZ_CHECK(!IsNaN(got.Value) && std::isinf(r) && r > 0 && !got.Flags.Any(), where << "; the logarithm of infinity is infinity");
  } else {
    KESSOR_FUZZ_CHECK(!got.Flags.Any(), where << "; a positive number's logarithm raises no failing flag");
    bool near = false;
    for (long double l : reference::LogarithmsWithinAUnit(xl)) near = near || Hex(l) == Hex(got.Value);
    KESSOR_FUZZ_CHECK(near, where << "; logl gives " << Hex(logl(xl)) << ", more than a unit away");
  }
  return 0;
}
