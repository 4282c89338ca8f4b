// SPDX-License-Identifier: MIT
// The whole calculation against the same steps written plainly on the C
// library, on the start-up inputs and on inputs that fail.
#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "benchmarks.h"
#include "calculation/capacitor.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "naive_capacitor.h"

namespace kessor::bench {
namespace {

using Calculation = TCapacitorOutputs (*)(const TCapacitorInputs&);

TCapacitorOutputs Ours(const TCapacitorInputs& inputs) { return CalculateCapacitor(inputs, "."); }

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

// The lower bound for the default case: the floating-point operations it
// cannot do without, each waiting for the one before as in the calculation,
// from the four numbers read to the capacitance rounded to thousandths, then
// one look at the status word and the one clear of the raised inexact flag
// that handing the caller back its flags takes. The numbers come from memory
// as the readings leave them; the readings, the displays and the setting up
// of the mode are left out.
void DependentChain(benchmark::State& state) {
  const TCapacitorInputs in = DefaultInputs();
  Extended value[4] = {ReadNumber(in.OuterDiameterOfInnerTube, ".").Value(),
                       ReadNumber(in.InnerDiameterOfOuterTube, ".").Value(), ReadNumber(in.Length, ".").Value(),
                       ReadNumber(in.DielectricConstant, ".").Value()};
  FpEnvironmentGuard guard;
  const Extended two = FromInt64(2), thousand = FromInt64(1000), twoPi = FromDouble(6.283185307179586);
  const double f = ToDouble(FromInt64(1) / thousand);
  auto chain = [&] {
    const double a = ToDouble(value[0] / two / thousand);
    const double b = ToDouble(value[1] / two / thousand);
    Extended gap = (FromDouble(b) - FromDouble(a)) * thousand;
    benchmark::DoNotOptimize(gap);
    const double L = ToDouble(value[2] / thousand);
    const double epsilon = ToDouble(value[3]);
    const double N = ToDouble(twoPi * FromDouble(L) * FromDouble(epsilon));
    const double D = ToDouble(Ln(FromDouble(b) / FromDouble(a)));
    const double C = ToDouble(FromDouble(N) / FromDouble(D));
    const std::int64_t n = RoundToInt64(FromDouble(C) / FromDouble(f));
    return ToDouble(FromInt64(n) * FromDouble(f));
  };
  if (ShowNumber(FromDouble(chain()), ".") != "163.677") {
    state.SkipWithError("the chain does not give the capacitance 163.677");
    return;
  }
  ClearFpFlags();
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    double rounded = chain();
    benchmark::DoNotOptimize(rounded);
    ClearFpFlags();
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
  for (const Case& c : {Case{"default", &kDefault, false, 0.7}, Case{"failing", &kFailing, true, 0.65}}) {
    const std::string ours = std::string("CalculateCapacitor/") + c.Name;
    const std::string naive = std::string("Naive/") + c.Name;
    benchmark::RegisterBenchmark(ours.c_str(), Calculate, Ours, *c.Inputs, c.Fails);
    benchmark::RegisterBenchmark(naive.c_str(), Calculate, NaiveCalculateCapacitor, *c.Inputs, c.Fails);
    pairs.push_back({ours, naive, c.Target});
  }
  benchmark::RegisterBenchmark("Bound/default_chain", DependentChain);
  pairs.push_back({"CalculateCapacitor/default", "Bound/default_chain", 2.0});
}

}  // namespace kessor::bench
