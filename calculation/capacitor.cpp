#include "calculation/capacitor.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "calculation/extended.h"
#include "calculation/unguarded.h"

namespace kessor {
inline namespace KESSOR_FORMAT_NAMESPACE {
namespace {

// Only the failing flags (invalid operation, division by zero, overflow) are
// kept clear between steps. The others (inexact, underflow, denormal operand)
// are raised by nearly every step and never read; clearing them would cost a
// slow instruction each time, and the guard puts the caller's flags back at
// the end anyway.
void ClearFailingFlags() {
  if (ReadFpFlags().Any()) ClearFpFlags();
}

// The failure that the status flags raised since the failing ones were last
// clear, if any; clears them for the next step.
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

// n × f with n = C / f rounded to a whole number; a quotient outside the
// 64-bit range leaves the invalid-operation flag raised, which the caller
// looks at.
double RoundToThousandthsUnchecked(double C) {
  const double f = kThousandthStep;
  const std::int64_t n = RoundToInt64(FromDouble(C) / FromDouble(f));
  // n = 0 gives +0 × f = +0: never a negative zero.
  return ToDouble(FromInt64(n) * FromDouble(f));
}

Result<double> RoundToThousandthsRaw(double C) {
  ClearFailingFlags();
  const double rounded = RoundToThousandthsUnchecked(C);
  if (auto failure = TakeFlaggedFailure()) return *failure;
  return rounded;
}

// The steps of one calculation that can fail: a number read from its text and
// turned into a stored double, a value stored, a check of the flags. Each
// records its failure in the outputs, where the run ends.
class FailingSteps {
 public:
  FailingSteps(TCapacitorOutputs& outputs, char mark) : outputs_(outputs), mark_(mark) {}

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
  char mark_;
};

constexpr double kTwoPi = 6.283185307179586;

// The run step by step: each step's failing conditions are looked at as soon
// as it is done, and the run ends at the first.
void CalculateStepByStep(const TCapacitorInputs& inputs, char decimalMark, TCapacitorOutputs& out) {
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

// The run with every step of the step-by-step run, the same operations in the
// same order, but the status flags looked at once, at the end or where a
// text is rejected: they stay raised once raised, so none raised means no
// step failed, and the results are those of the step-by-step run. Reading the
// status word waits for every pending operation; the step-by-step run does it
// after every step; so does every reading, which here leaves a value it
// would reject with its flag raised. False when a failing flag is up: the
// step-by-step run then does it all again and tells which step failed and
// what was shown before it. `out` is only written when true.
bool CalculateAtOnce(const TCapacitorInputs& inputs, char decimalMark, TCapacitorOutputs& out) {
  auto noFailureSoFar = [] { return !ReadFpFlags().Any(); };
  // The run ends at a rejected text, with what was shown before it, when no
  // step before it failed.
  auto rejected = [&](const std::string& text, std::optional<std::string> gap) {
    if (!noFailureSoFar()) return false;
    out.Gap = std::move(gap);
    out.Failure = ConvertFailure(text);
    return true;
  };

  const std::optional<Extended> OD = ReadNumberUnchecked(inputs.OuterDiameterOfInnerTube, decimalMark);
  if (!OD) return rejected(inputs.OuterDiameterOfInnerTube, std::nullopt);
  const Extended two = FromInt64(2), thousand = FromInt64(1000);
  const double a = ToDouble(*OD / two / thousand);

  const std::optional<Extended> ID = ReadNumberUnchecked(inputs.InnerDiameterOfOuterTube, decimalMark);
  if (!ID) return rejected(inputs.InnerDiameterOfOuterTube, std::nullopt);
  const double b = ToDouble(*ID / two / thousand);
  // Shown now, while the rest of the chain is computed; kept only if no step
  // failed.
  std::string gap = ShowNumberRaw((FromDouble(b) - FromDouble(a)) * thousand, decimalMark);

  const std::optional<Extended> length = ReadNumberUnchecked(inputs.Length, decimalMark);
  if (!length) return rejected(inputs.Length, std::move(gap));
  const double L = ToDouble(*length / thousand);

  const std::optional<Extended> dielectric = ReadNumberUnchecked(inputs.DielectricConstant, decimalMark);
  if (!dielectric) return rejected(inputs.DielectricConstant, std::move(gap));
  const double epsilon = ToDouble(*dielectric);

  const double N = ToDouble(FromDouble(kTwoPi) * FromDouble(L) * FromDouble(epsilon));
  const double D = ToDouble(Ln(FromDouble(b) / FromDouble(a)));
  const double C = ToDouble(FromDouble(N) / FromDouble(D));
  const double rounded = RoundToThousandthsUnchecked(C);
  if (!noFailureSoFar()) return false;
  out.Gap = std::move(gap);
  out.Capacitance = ShowNumberRaw(rounded, decimalMark);
  return true;
}

}  // namespace

Result<double> RoundToThousandths(double C) {
  FpEnvironmentGuard guard;
  return RoundToThousandthsRaw(C);
}

TCapacitorOutputs CalculateCapacitor(const TCapacitorInputs& inputs, char decimalMark) {
  FpEnvironmentGuard guard;
  TCapacitorOutputs out;  // returned in place: every return below names it
  if (!CalculateAtOnce(inputs, decimalMark, out)) {
    // From the flags as the guard left them: none raised.
    ClearFpFlags();
    CalculateStepByStep(inputs, decimalMark, out);
  }
  return out;
}

TCapacitorOutputs CalculateCapacitorStepByStep(const TCapacitorInputs& inputs, char decimalMark) {
  FpEnvironmentGuard guard;
  TCapacitorOutputs out;
  CalculateStepByStep(inputs, decimalMark, out);
  return out;
}

}  // namespace KESSOR_FORMAT_NAMESPACE
}  // namespace kessor
