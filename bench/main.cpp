// The benchmark program: Google Benchmark's usual run, then the pairs side by side.
#include <cstring>

#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

int main(int argc, char** argv) {
  using kessor::bench::Comparison;
  // ReadNumber's and ShowNumber's rivals, and the calculation against its
  // plain writing, with the ratios aimed at.
  const std::vector<Comparison> comparisons = {
      {"ReadNumber", "strtold", 1.0 / 3},
      {"ReadNumber", "from_chars", 0},
      {"ShowNumber", "snprintf_15Lg", 1.0 / 5},
      {"ShowNumber", "to_chars_general_15", 0},
      {"CalculateCapacitor/default", "Naive/default", 0.3},
      {"CalculateCapacitor/failing", "Naive/failing", 0},
  };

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
    kessor::bench::RatioReporter reporter(comparisons);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}
