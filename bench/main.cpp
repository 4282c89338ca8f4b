// SPDX-License-Identifier: MIT
// The benchmark program: Google Benchmark's usual run, then the pairs side by side.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchmarks.h"
#include "ratio_reporter.h"

int main(int argc, char** argv) {
  std::vector<kessor::bench::Comparison> pairs;
  kessor::bench::RegisterConversionBenchmarks(pairs);
  kessor::bench::RegisterCapacitorBenchmarks(pairs);
  kessor::bench::RegisterExtendedBenchmarks();

  // Another output format asked for on the command line replaces the table.
  bool console = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 && std::strcmp(argv[i] + 19, "console") != 0) {
      console = false;
    }
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (console) {
    kessor::bench::RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}
