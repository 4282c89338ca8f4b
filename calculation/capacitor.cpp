// SPDX-License-Identifier: MIT
#include "calculation/capacitor.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "calculation/extended.h"
#include "calculation/unguarded.h"

namespace kessor {
inline namespace KESSOR_FORMAT_NAMESPACE {
namespace {

// The failure that the status flags raised since the failing ones were last
// clear, if any; clears them for the next step. Only the failing flags
// (invalid operation, division by zero, overflow) are kept clear between
// steps: the others (inexact, underflow, denormal operand) are raised by
// nearly every step and never read, and the guard puts the caller's flags
// back at the end anyway.
std::optional<TCalcFailure> TakeFlaggedFailure() {
  const FpFlags flags = ReadFpFlags();
  if (!flags.Any()) return std::nullopt;
  ClearFpFlags();
  if (flags.Invalid) return FloatingPointFailure(FloatingPointKind::EInvalidOp);
  if (flags.ZeroDivide) return FloatingPointFailure(FloatingPointKind::EZeroDivide);
  if (flags.Overflow) return FloatingPointFailure(FloatingPointKind::EOverflow);
  return std::nullopt;
}

// The step of thousandths: 1/1000 rounded to extended and then to double. The
// second rounding lands where a single rounding of 1/1000 to double would
// (the extended quotient is not near a halfway point between doubles), so
// the step is the double nearest to 0.001, 0x1.0624dd2f1a9fcp-10, a constant.
constexpr double kThousandthStep = 0x1.0624dd2f1a9fcp-10;

// n × f with n = C / f rounded to a whole number, the failing flags clear
// before it; a quotient outside the 64-bit range is invalid.
Result<double> RoundToThousandthsRaw(double C) {
  const double f = kThousandthStep;
  const std::int64_t n = RoundToInt64(FromDouble(C) / FromDouble(f));
  // n = 0 gives +0 × f = +0: never a negative zero.
  const double rounded = ToDouble(FromInt64(n) * FromDouble(f));
  if (auto failure = TakeFlaggedFailure()) return *failure;
  return rounded;
}

// The steps of one calculation that can fail: a number read from its text and
// turned into a stored double, a value stored, a check of the flags. Each
// records its failure in the outputs, where the run ends.
class FailingSteps {
 public:
  FailingSteps(TCapacitorOutputs& outputs, std::string_view mark) : outputs_(outputs), mark_(mark) {}

  // The text read, divided in turn by each divisor, stored as a double.
  std::optional<double> ReadStored(const std::string& text, std::initializer_list<int> divisors) {
    const std::optional<Extended> value = ReadNumberRaw(text, mark_);
    if (!value) return Fail(ConvertFailure(text));
    Extended x = *value;
    for (int divisor : divisors) x = x / FromInt64(divisor);
    return Store(x);
  }

  // x rounded to double; beyond the double range it is an overflow.
  std::optional<double> Store(Extended x) {
    const double d = ToDouble(x);
    if (Flagged()) return std::nullopt;
    return d;
  }

  // Whether the last operations raised a failing condition; records it.
  bool Flagged() {
    if (auto failure = TakeFlaggedFailure()) {
      Fail(std::move(*failure));
      return true;
    }
    return false;
  }

  std::nullopt_t Fail(TCalcFailure failure) {
    outputs_.Failure = std::move(failure);
    return std::nullopt;
  }

 private:
  TCapacitorOutputs& outputs_;
  std::string_view mark_;
};

constexpr double kTwoPi = 6.283185307179586;

// The nine steps: each step's failing conditions are looked at as soon as it
// is done, and the run ends at the first.
void Calculate(const TCapacitorInputs& inputs, std::string_view decimalMark, TCapacitorOutputs& out) {
  FailingSteps steps(out, decimalMark);

  // Radii in metres.
  const std::optional<double> a = steps.ReadStored(inputs.OuterDiameterOfInnerTube, {2, 1000});
  if (!a) return;
  const std::optional<double> b = steps.ReadStored(inputs.InnerDiameterOfOuterTube, {2, 1000});
  if (!b) return;

  // The gap in mm stays extended: it may lie beyond the double range.
  const Extended gap = (FromDouble(*b) - FromDouble(*a)) * FromInt64(1000);
  out.Gap = ShowNumberRaw(gap, decimalMark);  // raises no failing flag

  const std::optional<double> L = steps.ReadStored(inputs.Length, {1000});
  if (!L) return;
  const std::optional<double> epsilon = steps.ReadStored(inputs.DielectricConstant, {});
  if (!epsilon) return;

  const std::optional<double> N = steps.Store(FromDouble(kTwoPi) * FromDouble(*L) * FromDouble(*epsilon));
  if (!N) return;

  const Extended quotient = FromDouble(*b) / FromDouble(*a);
  if (steps.Flagged()) return;
  const Extended logarithm = Ln(quotient);
  if (steps.Flagged()) return;
  const std::optional<double> D = steps.Store(logarithm);
  if (!D) return;

  const Extended ratio = FromDouble(*N) / FromDouble(*D);
  if (steps.Flagged()) return;
  const std::optional<double> C = steps.Store(ratio);
  if (!C) return;

  const Result<double> rounded = RoundToThousandthsRaw(*C);
  if (!rounded.Ok()) {
    steps.Fail(rounded.Failure());
    return;
  }
  out.Capacitance = ShowNumberRaw(FromDouble(rounded.Value()), decimalMark);
}

}  // namespace

Result<double> RoundToThousandths(double C) {
  FpEnvironmentGuard guard;
  return RoundToThousandthsRaw(C);
}

TCapacitorOutputs CalculateCapacitor(const TCapacitorInputs& inputs, std::string_view decimalMark) {
  FpEnvironmentGuard guard;
  TCapacitorOutputs out;
  Calculate(inputs, decimalMark, out);
  return out;
}

}  // namespace KESSOR_FORMAT_NAMESPACE
}  // namespace kessor
