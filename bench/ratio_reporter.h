// SPDX-License-Identifier: MIT
// A console reporter that, after the usual table, sets each pair of benchmarks
// side by side: the program's routine against what could stand in its place.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace kessor::bench {

// Two benchmark names and the largest ratio ours / theirs aimed at (0: none).
struct Comparison {
  std::string Ours;
  std::string Theirs;
  double Target = 0;
};

// Compares median CPU times per iteration: the "median" aggregate when the
// run was repeated, the median of the single runs otherwise.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Comparison> comparisons) : comparisons_(std::move(comparisons)) {}

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::vector<Comparison> comparisons_;
  std::map<std::string, std::vector<double>> single_;  // name -> CPU ns of each repetition
  std::map<std::string, double> median_;               // name -> reported median, CPU ns
};

}  // namespace kessor::bench
