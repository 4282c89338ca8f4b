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

constexpr double kTwoPi = 6.283185307179586;

// The run step by step: each step's failing conditions are looked at as soon
// as it is done, and the run ends at the first.
void CalculateStepByStep(const TCapacitorInputs& inputs, char DecimalMark, TCapacitorOutputs& out) {
  Run run(out, DecimalMark);

  // Radii in metres.
  const std::optional<double> a = run.ReadStored(inputs.OuterDiameterOfInnerTube, {2, 1000});
  if (!a) return;
  const std::optional<double> b = run.ReadStored(inputs.InnerDiameterOfOuterTube, {2, 1000});
  if (!b) return;

  // The gap in mm stays extended: it may lie beyond the double range.
  const Extended gap = (FromDouble(*b) - FromDouble(*a)) * FromInt64(1000);
  out.Gap = ShowNumberRaw(gap, DecimalMark);  // raises no failing flag

  const std::optional<double> L = run.ReadStored(inputs.Length, {1000});
  if (!L) return;
  const std::optional<double> epsilon = run.ReadStored(inputs.DielectricConstant, {});
  if (!epsilon) return;

  const std::optional<double> N = run.Store(FromDouble(kTwoPi) * FromDouble(*L) * FromDouble(*epsilon));
  if (!N) return;

  const Extended quotient = FromDouble(*b) / FromDouble(*a);
  if (run.Flagged()) return;
  const Extended logarithm = Ln(quotient);
  if (run.Flagged()) return;
  const std::optional<double> D = run.Store(logarithm);
  if (!D) return;

  const Extended ratio = FromDouble(*N) / FromDouble(*D);
  if (run.Flagged()) return;
  const std::optional<double> C = run.Store(ratio);
  if (!C) return;

  const TResult<double> rounded = RoundToThousandthsRaw(*C);
  if (!rounded.Ok()) {
    run.Fail(rounded.Failure());
    return;
  }
  out.Capacitance = ShowNumberRaw(FromDouble(rounded.Value()), DecimalMark);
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
bool CalculateAtOnce(const TCapacitorInputs& inputs, char DecimalMark, TCapacitorOutputs& out) {
  auto noFailureSoFar = [] { return !ReadFpFlags().Any(); };
  // The run ends at a rejected text, with what was shown before it, when no
  // step before it failed.
  auto rejected = [&](const std::string& text, std::optional<std::string> gap) {
    if (!noFailureSoFar()) return false;
    out.Gap = std::move(gap);
    out.Failure = ConvertFailure(text);
    return true;
  };

  const std::optional<Extended> OD = ReadNumberUnchecked(inputs.OuterDiameterOfInnerTube, DecimalMark);
  if (!OD) return rejected(inputs.OuterDiameterOfInnerTube, std::nullopt);
  const Extended two = FromInt64(2), thousand = FromInt64(1000);
  const double a = ToDouble(*OD / two / thousand);

  const std::optional<Extended> ID = ReadNumberUnchecked(inputs.InnerDiameterOfOuterTube, DecimalMark);
  if (!ID) return rejected(inputs.InnerDiameterOfOuterTube, std::nullopt);
  const double b = ToDouble(*ID / two / thousand);
  // Shown now, while the rest of the chain is computed; kept only if no step
  // failed.
  std::string gap = ShowNumberRaw((FromDouble(b) - FromDouble(a)) * thousand, DecimalMark);

  const std::optional<Extended> length = ReadNumberUnchecked(inputs.Length, DecimalMark);
  if (!length) return rejected(inputs.Length, std::move(gap));
  const double L = ToDouble(*length / thousand);

  const std::optional<Extended> dielectric = ReadNumberUnchecked(inputs.DielectricConstant, DecimalMark);
  if (!dielectric) return rejected(inputs.DielectricConstant, std::move(gap));
  const double epsilon = ToDouble(*dielectric);

  const double N = ToDouble(FromDouble(kTwoPi) * FromDouble(L) * FromDouble(epsilon));
  const double D = ToDouble(Ln(FromDouble(b) / FromDouble(a)));
  const double C = ToDouble(FromDouble(N) / FromDouble(D));
  const double f = ThousandthStep();
  const std::int64_t n = RoundToInt64(FromDouble(C) / FromDouble(f));
  const double rounded = ToDouble(FromInt64(n) * FromDouble(f));
  if (!noFailureSoFar()) return false;
  out.Gap = std::move(gap);
  out.Capacitance = ShowNumberRaw(rounded, DecimalMark);
  return true;
}

}  // namespace

TResult<double> RoundToThousandths(double C) {
  FpEnvironmentGuard guard;
  return RoundToThousandthsRaw(C);
}

TCapacitorOutputs CalculateCapacitor(const TCapacitorInputs& inputs, char DecimalMark) {
  FpEnvironmentGuard guard;
  TCapacitorOutputs out;  // returned in place: every return below names it
  if (!CalculateAtOnce(inputs, DecimalMark, out)) {
    // From the flags as the guard left them: none raised.
    ClearFpFlags();
    CalculateStepByStep(inputs, DecimalMark, out);
  }
  return out;
}

TCapacitorOutputs CalculateCapacitorStepByStep(const TCapacitorInputs& inputs, char DecimalMark) {
  FpEnvironmentGuard guard;
  TCapacitorOutputs out;
  CalculateStepByStep(inputs, DecimalMark, out);
  return out;
}

}  // namespace kessor
