// SPDX-License-Identifier: MIT
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

namespace kessor::bench {
namespace {

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty, as n / 2 -
// 1 would wrap around. {4, 1, 3} gives 3, and {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The adjusted time is per iteration in the run's own unit, so 1.5 in microseconds becomes 1500.
double Nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  const double t = run.GetAdjustedCPUTime();
  switch (run.time_unit) {
    case benchmark::kSecond: return t * 1e9;
    case benchmark::kMillisecond: return t * 1e6;
    case benchmark::kMicrosecond: return t * 1e3;
    case benchmark::kNanosecond: break;
  }
  return t;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // A run that reported an error carries no usable time; with nothing stored under its name,
    // Finalize leaves its pairs out.
    if (run.error_occurred) continue;
    const std::string& name = run.run_name.function_name;
    if (run.run_type == Run::RT_Iteration) {
      // Repetitions share one function name, so their times gather in one list.
      single_[name].push_back(Nanoseconds(run));
    } else if (run.aggregate_name == "median" && run.aggregate_unit == benchmark::kTime) {
      median_[name] = Nanoseconds(run);
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  auto median = [&](const std::string& name) -> std::optional<double> {
    // The library's own median comes first; it exists only when a benchmark was repeated.
    // Otherwise the median is taken from the single runs.
    if (auto m = median_.find(name); m != median_.end()) return m->second;
    if (auto s = single_.find(name); s != single_.end() && !s->second.empty()) return Median(s->second);
    return std::nullopt;
  };

  std::ostream& out = GetOutputStream();
  out << "\nSide by side: median CPU time per iteration, ours / theirs\n";
  char line[256];
  for (const Comparison& c : comparisons_) {
    const std::optional<double> ours = median(c.Ours), theirs = median(c.Theirs);
    // A side can lack a time, for instance when a command-line filter left it out; the pair then
    // gets no line.
    if (!ours || !theirs) continue;
    const double ratio = *ours / *theirs;
    std::snprintf(line, sizeof line, "  %-27s %9.1f ns  vs  %-33s %9.1f ns   ratio %6.3f", c.Ours.c_str(), *ours,
                  c.Theirs.c_str(), *theirs, ratio);
    out << line;
    // A target of 0 means none was set, so only the ratio is shown. With 0.7, a ratio of 0.65 is
    // met and 0.75 is missed.
    if (c.Target > 0) {
      std::snprintf(line, sizeof line, "   target <= %.3f: %s", c.Target, ratio <= c.Target ? "met" : "MISSED");
      out << line;
    }
    out << '\n';
  }
  out.flush();
  ConsoleReporter::Finalize();
}

}  // namespace kessor::bench
