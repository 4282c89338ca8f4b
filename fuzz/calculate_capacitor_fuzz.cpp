// Fuzz target: CalculateCapacitor on any four texts, with either decimal
// mark, under any caller's floating-point mode.
//
// Input: one selector byte (mark and mode, see fuzz_support.h), then the texts
// of OD, ID, length and dielectric constant separated by line feeds; the last
// text takes the rest of the input, line feeds included. Texts that the input
// does not reach are the start-up values 12.7, 17.272, 100 and 80.1.
//
// The outputs are compared in full with a second, plain run of the steps on
// the values ReadNumber gives (long double arithmetic, conditions found by
// testing values, never by flags). Properties:
//   - the caller's control words and flags are as they were;
//   - a failure is one of the four kinds with its own message, at the step
//     where the plain run meets it; a rejected text's message holds that
//     text unchanged;
//   - the gap text is there exactly when OD and ID were read and stored, and
//     is ShowNumber of the gap alone, G = (b - a) × 1000 in extended, with
//     a = OD / 2 / 1000 and b = ID / 2 / 1000 rounded to double;
//   - the capacitance text is there exactly when nothing failed; it reads
//     back within half a thousandth (and the 15-digit display) of
//     C = N / D, and it is ShowNumber of C rounded to thousandths.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "calculation/capacitor.h"
#include "calculation/extended.h"
#include "calculation/extended_long_double.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "fuzz_support.h"

namespace kessor::fuzz {
namespace {

const TCalcFailure kOverflow{FailureKind::EOverflow, "Floating point overflow"};
const TCalcFailure kZeroDivide{FailureKind::EZeroDivide, "Floating point division by zero"};
const TCalcFailure kInvalid{FailureKind::EInvalidOp, "Invalid floating point operation"};

TCalcFailure Unreadable(const std::string& text) {
  return {FailureKind::EConvertError, "'" + text + "' is not a valid floating point value"};
}

struct Expected {
  TCapacitorOutputs Outputs;
  double C = 0;  // before rounding, when the capacitance text is there
};

// The calculation's steps in plain long double arithmetic, run under the
// fuzzer's own (default) floating-point mode.
class PlainRun {
 public:
  explicit PlainRun(char mark) : mark_(mark) {}

  Expected Run(const TCapacitorInputs& in) {
    const std::optional<double> a = Stored(in.OuterDiameterOfInnerTube, 2);
    if (!a) return expected_;
    const std::optional<double> b = Stored(in.InnerDiameterOfOuterTube, 2);
    if (!b) return expected_;
    const long double G = (static_cast<long double>(*b) - static_cast<long double>(*a)) * 1000;
    expected_.Outputs.Gap = ShowNumber(FromLongDouble(G), mark_);

    const std::optional<double> L = Stored(in.Length, 1);
    if (!L) return expected_;
    const std::optional<double> epsilon = Stored(in.DielectricConstant, 0);
    if (!epsilon) return expected_;

    const double N = static_cast<double>(static_cast<long double>(6.283185307179586) * *L * *epsilon);
    if (std::isinf(N)) return Fail(kOverflow);
    if (*a == 0) return Fail(*b == 0 ? kInvalid : kZeroDivide);  // b / a
    const long double quotient = static_cast<long double>(*b) / *a;
    if (quotient == 0) return Fail(kZeroDivide);  // the logarithm of zero
    if (quotient < 0) return Fail(kInvalid);      // of a negative number
    // The logarithm is the processor's own, ln 2 × log2 of the quotient.
    const double D = static_cast<double>(ToLongDouble(Ln(FromLongDouble(quotient))));
    if (D == 0) return Fail(N == 0 ? kInvalid : kZeroDivide);
    const double C = static_cast<double>(static_cast<long double>(N) / D);
    if (std::isinf(C)) return Fail(kOverflow);

    const double f = static_cast<double>(1.0L / 1000.0L);
    const long double n = std::nearbyint(C / static_cast<long double>(f));
    if (!(n >= -0x1p63L && n < 0x1p63L)) return Fail(kInvalid);
    const double rounded = static_cast<double>(static_cast<long double>(static_cast<std::int64_t>(n)) * f);
    expected_.Outputs.Capacitance = ShowNumber(FromLongDouble(rounded), mark_);
    expected_.C = C;
    return expected_;
  }

 private:
  // The text read, halved when `divisions` is 2, divided by 1000 when it is 1
  // or 2, and stored as a double.
  std::optional<double> Stored(const std::string& text, int divisions) {
    const Result<Extended> read = ReadNumber(text, mark_);
    if (!read.Ok()) {
      Fail(Unreadable(text));
      return std::nullopt;
    }
    long double x = ToLongDouble(read.Value());
    if (divisions == 2) x = x / 2;
    if (divisions >= 1) x = x / 1000;
    const double stored = static_cast<double>(x);
    if (std::isinf(stored)) {
      Fail(kOverflow);
      return std::nullopt;
    }
    return stored;
  }

  Expected Fail(const TCalcFailure& failure) {
    expected_.Outputs.Failure = failure;
    return expected_;
  }

  char mark_;
  Expected expected_;
};

std::string Show(const std::optional<std::string>& text) { return text ? Quoted(*text) : "none"; }

std::string Show(const std::optional<TCalcFailure>& failure) {
  return failure ? std::string(FailureKindName(failure->Kind)) + " " + Quoted(failure->Message) : "none";
}

}  // namespace
}  // namespace kessor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kessor;
  using namespace kessor::fuzz;
  if (size == 0) return 0;
  const Selector selector = Select(data[0]);
  std::string texts[4] = {"12.7", "17.272", "100", "80.1"};
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (int i = 0; i < 4 && !rest.empty(); ++i) {
    const std::size_t end = i < 3 ? rest.find('\n') : std::string_view::npos;
    texts[i] = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const TCapacitorInputs inputs{texts[0], texts[1], texts[2], texts[3]};

  const TCapacitorOutputs got =
      UnderCallerMode(*selector.Mode, [&] { return CalculateCapacitor(inputs, selector.Mark); });
  const Expected want = PlainRun(selector.Mark).Run(inputs);

  const std::string where = "OD " + Quoted(texts[0]) + ", ID " + Quoted(texts[1]) + ", length " + Quoted(texts[2]) +
                            ", dielectric constant " + Quoted(texts[3]) + ", mark '" + selector.Mark + "': gap " +
                            Show(got.Gap) + ", capacitance " + Show(got.Capacitance) + ", failure " + Show(got.Failure);
  KESSOR_FUZZ_CHECK(got.Failure == want.Outputs.Failure, where << "; expected the failure " << Show(want.Outputs.Failure));
  KESSOR_FUZZ_CHECK(got.Gap == want.Outputs.Gap, where << "; expected the gap " << Show(want.Outputs.Gap));
  KESSOR_FUZZ_CHECK(got.Capacitance == want.Outputs.Capacitance,
                    where << "; expected the capacitance " << Show(want.Outputs.Capacitance));
  if (got.Capacitance) {
    const Result<Extended> shown = ReadNumber(*got.Capacitance, selector.Mark);
    KESSOR_FUZZ_CHECK(shown.Ok(), where << "; the capacitance text is not read back");
    const long double distance = std::fabs(ToLongDouble(shown.Value()) - want.C);
    KESSOR_FUZZ_CHECK(distance <= 0.0005L * (1 + 1e-6L) + std::fabs(want.C) * 1e-14L,
                      where << "; C before rounding is " << Hex(want.C) << ", " << static_cast<double>(distance) << " away");
  }
  return 0;
}
