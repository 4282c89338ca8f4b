// The whole calculation against the same steps written plainly on the C
// library, on the start-up inputs and on inputs that fail.
#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "benchmarks.h"
#include "calculation/capacitor.h"
#include "naive_capacitor.h"

namespace kessor::bench {
namespace {

using Calculation = TCapacitorOutputs (*)(const TCapacitorInputs&);

TCapacitorOutputs Ours(const TCapacitorInputs& inputs) { return CalculateCapacitor(inputs, '.'); }

// Each version is first checked on what it gives: the start-up results, or
// the gap and a failure for the failing inputs.
void Calculate(benchmark::State& state, Calculation calculate, const TCapacitorInputs& inputs, bool fails) {
  const TCapacitorOutputs check = calculate(inputs);
  const bool right = fails ? check.Failure && check.Gap == "2.286" && !check.Capacitance
                           : !check.Failure && check.Gap == "2.286" && check.Capacitance == "163.677";
  if (!right) {
    state.SkipWithError("the calculation does not give the expected results");
    return;
  }
  StartWithClearFlags();
  for (auto _ : state) {
    TCapacitorOutputs out = calculate(inputs);
    benchmark::DoNotOptimize(out);
  }
}

}  // namespace

void RegisterCapacitorBenchmarks(std::vector<Comparison>& pairs) {
  static const TCapacitorInputs kDefault = DefaultInputs();
  static const TCapacitorInputs kFailing = FailingInputs();
  struct Case {
    const char* Name;
    const TCapacitorInputs* Inputs;
    bool Fails;
    double Target;
  };
  for (const Case& c : {Case{"default", &kDefault, false, 0.3}, Case{"failing", &kFailing, true, 0}}) {
    const std::string ours = std::string("CalculateCapacitor/") + c.Name;
    const std::string naive = std::string("Naive/") + c.Name;
    benchmark::RegisterBenchmark(ours.c_str(), Calculate, Ours, *c.Inputs, c.Fails);
    benchmark::RegisterBenchmark(naive.c_str(), Calculate, NaiveCalculateCapacitor, *c.Inputs, c.Fails);
    pairs.push_back({ours, naive, c.Target});
  }
}

}  // namespace kessor::bench
