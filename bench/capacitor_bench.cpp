// The whole calculation against the same steps written plainly on the C
// library, on the start-up inputs and on inputs that fail.
#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "calculation/capacitor.h"
#include "naive_capacitor.h"

namespace kessor::bench {
namespace {

TCapacitorOutputs Ours(const TCapacitorInputs& inputs) { return CalculateCapacitor(inputs, '.'); }
TCapacitorOutputs Naive(const TCapacitorInputs& inputs) { return NaiveCalculateCapacitor(inputs); }

// Each version is first checked on what it gives: the start-up results, or
// the gap and a failure for the failing inputs.
using Calculation = TCapacitorOutputs (*)(const TCapacitorInputs&);

void BM_Calculate(benchmark::State& state, Calculation Calculate, const TCapacitorInputs& inputs, bool fails) {
  const TCapacitorOutputs check = Calculate(inputs);
  const bool right = fails ? check.Failure && check.Gap == "2.286" && !check.Capacitance
                           : !check.Failure && check.Gap == "2.286" && check.Capacitance == "163.677";
  if (!right) {
    state.SkipWithError("the calculation does not give the expected results");
    return;
  }
  for (auto _ : state) {
    TCapacitorOutputs out = Calculate(inputs);
    benchmark::DoNotOptimize(out);
  }
}

const TCapacitorInputs kDefault = DefaultInputs();
const TCapacitorInputs kFailing = FailingInputs();

BENCHMARK_CAPTURE(BM_Calculate, ours_default, Ours, kDefault, false)->Name("CalculateCapacitor/default");
BENCHMARK_CAPTURE(BM_Calculate, naive_default, Naive, kDefault, false)->Name("Naive/default");
BENCHMARK_CAPTURE(BM_Calculate, ours_failing, Ours, kFailing, true)->Name("CalculateCapacitor/failing");
BENCHMARK_CAPTURE(BM_Calculate, naive_failing, Naive, kFailing, true)->Name("Naive/failing");

}  // namespace
}  // namespace kessor::bench
