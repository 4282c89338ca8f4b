// SPDX-License-Identifier: MIT
// What the extended format's own steps cost: the arithmetic the conversions
// and the calculation are made of, the clearing of the status flags, and the
// guard that every public call sets up. These explain the other figures.
#include <cfenv>

#include <benchmark/benchmark.h>

#include "benchmarks.h"
#include "calculation/extended.h"

namespace kessor::bench {
namespace {

// One rounded division after another, each waiting for the last.
void Divide(benchmark::State& state) {
  FpEnvironmentGuard guard;
  Extended x = FromInt64(7);
  const Extended d = FromDouble(1.0000001);
  for (auto _ : state) {
    x = x / d;
    benchmark::DoNotOptimize(x);
  }
}

// The step of reading a digit: times ten, plus the digit.
void MultiplyAdd(benchmark::State& state) {
  FpEnvironmentGuard guard;
  Extended x = FromInt64(7);
  const Extended half = FromDouble(0.5), one = FromInt64(1);
  for (auto _ : state) {
    x = x * half + one;
    benchmark::DoNotOptimize(x);
  }
}

void Logarithm(benchmark::State& state) {
  FpEnvironmentGuard guard;
  const Extended q = FromDouble(1.36);
  for (auto _ : state) {
    Extended r = Ln(q);
    benchmark::DoNotOptimize(r);
  }
}

// A division by `divisor`, then a clear of the flags: with 3 the division is
// inexact and raises a flag to clear; with 2 it is exact and raises none.
void DivideThenClear(benchmark::State& state, int divisor) {
  FpEnvironmentGuard guard;
  const Extended one = FromInt64(1), d = FromInt64(divisor);
  for (auto _ : state) {
    Extended r = one / d;
    benchmark::DoNotOptimize(r);
    ClearFpFlags();
  }
}

// A public call's guard around nothing, and around one inexact division.
void GuardAlone(benchmark::State& state) {
  StartWithClearFlags();
  for (auto _ : state) {
    FpEnvironmentGuard guard;
    benchmark::ClobberMemory();
  }
}

void GuardAroundInexact(benchmark::State& state) {
  const Extended one = FromInt64(1), three = FromInt64(3);
  StartWithClearFlags();
  for (auto _ : state) {
    FpEnvironmentGuard guard;
    Extended r = one / three;
    benchmark::DoNotOptimize(r);
  }
}

// The same for a caller that left the inexact flag raised: the guard must
// clear it on entry and put it back on leaving.
void GuardRaisedCallerFlags(benchmark::State& state) {
  const Extended one = FromInt64(1), three = FromInt64(3);
  std::feraiseexcept(FE_INEXACT);
  for (auto _ : state) {
    FpEnvironmentGuard guard;
    Extended r = one / three;
    benchmark::DoNotOptimize(r);
  }
  StartWithClearFlags();
}

}  // namespace

void RegisterExtendedBenchmarks() {
  benchmark::RegisterBenchmark("Extended/divide", Divide);
  benchmark::RegisterBenchmark("Extended/multiply_add", MultiplyAdd);
  benchmark::RegisterBenchmark("Extended/ln", Logarithm);
  benchmark::RegisterBenchmark("Extended/clear_raised_flag", DivideThenClear, 3);
  benchmark::RegisterBenchmark("Extended/clear_no_flag", DivideThenClear, 2);
  benchmark::RegisterBenchmark("Extended/guard", GuardAlone);
  benchmark::RegisterBenchmark("Extended/guard_around_inexact", GuardAroundInexact);
  benchmark::RegisterBenchmark("Extended/guard_raised_caller_flags", GuardRaisedCallerFlags);
}

}  // namespace kessor::bench
