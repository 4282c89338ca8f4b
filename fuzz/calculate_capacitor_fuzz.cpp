// SPDX-License-Identifier: MIT
// Fuzz target: CalculateCapacitor on any four texts, with any bytes as the
// decimal mark, under any caller's floating-point mode.
//
// Input: the selector (mode and mark, see fuzz_support.h), then the
// texts of OD, ID, length and dielectric constant separated by line feeds;
// the last text takes the rest of the input, line feeds included. Texts that
// the input does not reach keep their default texts (ui/common/inputs.h).
//
// The outputs are compared in full with the reference model, which shares no
// code with the calculation: its own reading, display and failure decisions,
// and the C library's logarithm, of which any value within one unit in the
// last place is allowed. Properties:
//   - the caller's control words, flags and x87 stack are as they were;
//   - the gap, the capacitance and the failure (kind and message) are one of
//     the reference model's outcomes: a failure at the step where the model
//     meets it, a rejected text's message holding that text unchanged, the
//     gap text exactly when OD and ID were read and stored, the capacitance
//     text exactly when nothing failed;
//   - where the mark is not a digit, a sign or an exponent letter, the
//     capacitance text reads back, in the reference model, within half a
//     thousandth (and the 15-digit display) of C = N / D before rounding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculation/capacitor.h"
#include "fuzz_support.h"
#include "reference_model.h"
#include "ui/common/inputs.h"

namespace kessor::fuzz {
namespace {

std::string Show(const std::optional<std::string>& text) { return text ? Quoted(*text) : "none"; }

std::string Show(const std::optional<TCalcFailure>& failure) {
  return failure ? std::string(FailureKindName(failure->Kind)) + " " + Quoted(failure->Message) : "none";
}

std::string Show(const TCapacitorOutputs& out) {
  return "gap " + Show(out.Gap) + ", capacitance " + Show(out.Capacitance) + ", failure " + Show(out.Failure);
}

}  // namespace
}  // namespace kessor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kessor;
  using namespace kessor::fuzz;
  const std::optional<Selector> selected = Select(data, size);
  if (!selected) return 0;
  const Selector selector = *selected;
  TCapacitorInputs inputs = DefaultInputs();
  std::string_view rest(reinterpret_cast<const char*>(data) + selector.Size, size - selector.Size);
  for (std::size_t i = 0; i < kInputs.size() && !rest.empty(); ++i) {
    const std::size_t end = i + 1 < kInputs.size() ? rest.find('\n') : std::string_view::npos;
    inputs.*kInputs[i].Member = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }

  const TCapacitorOutputs got =
      UnderCallerMode(*selector.Mode, [&] { return CalculateCapacitor(inputs, selector.Mark); });
  const std::vector<reference::Outcome> allowed = reference::Calculate(inputs, selector.Mark);

  std::string where;
  for (const Input& input : kInputs) where += std::string(input.Argument) + " " + Quoted(inputs.*input.Member) + ", ";
  where += "mark " + MarkName(selector.Mark) + ": " + Show(got);
  const reference::Outcome* match = reference::Match(got, allowed);
  KESSOR_FUZZ_CHECK(match, where << "; the reference model expects " << Show(allowed.front().Outputs)
                                 << (allowed.size() > 1 ? " (or another logarithm's outcome)" : ""));
  if (got.Capacitance && MarkStandsApart(selector.Mark)) {
    const std::optional<long double> shown = reference::Read(*got.Capacitance, selector.Mark);
    KESSOR_FUZZ_CHECK(shown, where << "; the capacitance text is not read back");
    const long double C = *match->Unrounded;
    const long double distance = std::fabs(*shown - C);
    KESSOR_FUZZ_CHECK(distance <= 0.0005L * (1 + 1e-6L) + std::fabs(C) * 1e-14L,
                      where << "; C before rounding is " << Hex(*match->Unrounded) << ", "
                            << static_cast<double>(distance) << " away");
  }
  return 0;
}
