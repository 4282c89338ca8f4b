#include "calculation/capacitor.h"

namespace kessor {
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
  if (flags.Invalid) return FloatingPointFailure(TFailureKind::EInvalidOp);
  if (flags.ZeroDivide) return FloatingPointFailure(TFailureKind::EZeroDivide);
  if (flags.Overflow) return FloatingPointFailure(TFailureKind::EOverflow);
  return std::nullopt;
}

// 1/1000 rounded to extended and then to double: the step of thousandths.
// Computed once, on the first rounding; every rounding runs under the same
// floating-point mode, so it is the same number each time.
double ThousandthStep() {
  static const double step = ToDouble(FromInt64(1) / FromInt64(1000));
  return step;
}

TResult<double> RoundToThousandthsRaw(double C) {
  const double f = ThousandthStep();
  ClearFailingFlags();
  const std::int64_t n = RoundToInt64(FromDouble(C) / FromDouble(f));
  if (auto failure = TakeFlaggedFailure()) return *failure;
  // n = 0 gives +0 × f = +0: never a negative zero.
  return ToDouble(FromInt64(n) * FromDouble(f));
}

// One step of the run: a number read from its text and turned into a stored
// double, or the failure of the text or of the storing.
class Run {
 public:
  Run(TCapacitorOutputs& outputs, char mark) : outputs_(outputs), mark_(mark) {}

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

}  // namespace

TResult<double> RoundToThousandths(double C) {
  FpEnvironmentGuard guard;
  return RoundToThousandthsRaw(C);
}

TCapacitorOutputs CalculateCapacitor(const TCapacitorInputs& inputs, char DecimalMark) {
  FpEnvironmentGuard guard;
  TCapacitorOutputs out;  // returned in place: every return below names it
  Run run(out, DecimalMark);

  // Radii in metres.
  const std::optional<double> a = run.ReadStored(inputs.OuterDiameterOfInnerTube, {2, 1000});
  if (!a) return out;
  const std::optional<double> b = run.ReadStored(inputs.InnerDiameterOfOuterTube, {2, 1000});
  if (!b) return out;

  // The gap in mm stays extended: it may lie beyond the double range.
  const Extended gap = (FromDouble(*b) - FromDouble(*a)) * FromInt64(1000);
  out.Gap = ShowNumberRaw(gap, DecimalMark);  // raises no failing flag

  const std::optional<double> L = run.ReadStored(inputs.Length, {1000});
  if (!L) return out;
  const std::optional<double> epsilon = run.ReadStored(inputs.DielectricConstant, {});
  if (!epsilon) return out;

  constexpr double kTwoPi = 6.283185307179586;
  const std::optional<double> N = run.Store(FromDouble(kTwoPi) * FromDouble(*L) * FromDouble(*epsilon));
  if (!N) return out;

  const Extended quotient = FromDouble(*b) / FromDouble(*a);
  if (run.Flagged()) return out;
  const Extended logarithm = Ln(quotient);
  if (run.Flagged()) return out;
  const std::optional<double> D = run.Store(logarithm);
  if (!D) return out;

  const Extended ratio = FromDouble(*N) / FromDouble(*D);
  if (run.Flagged()) return out;
  const std::optional<double> C = run.Store(ratio);
  if (!C) return out;

  const TResult<double> rounded = RoundToThousandthsRaw(*C);
  if (!rounded.Ok()) {
    run.Fail(rounded.Failure());
    return out;
  }
  out.Capacitance = ShowNumberRaw(FromDouble(rounded.Value()), DecimalMark);
  return out;
}

}  // namespace kessor
