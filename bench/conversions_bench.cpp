// SPDX-License-Identifier: MIT
// Reading and showing numbers: the program's conversions against strtold,
// snprintf and <charconv> on the same fixed inputs, group by group and as one
// mix. One iteration is one pass over a group.
#include <charconv>
#include <cstdlib>
#include <list>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "benchmarks.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "extended_conversions.h"
#include "naive_capacitor.h"

namespace kessor::bench {
namespace {

using Texts = std::vector<std::string>;

void ReadWithReadNumber(benchmark::State& state, const Texts& texts) {
  StartWithClearFlags();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      Result<Extended> value = ReadNumber(text, ".");
      benchmark::DoNotOptimize(value);
    }
  }
}

// The whole text must be taken, as ReadNumber takes it.
void ReadWithStrtold(benchmark::State& state, const Texts& texts) {
  StartWithClearFlags();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      char* end = nullptr;
      long double value = std::strtold(text.c_str(), &end);
      bool accepted = end != text.c_str() && *end == '\0';
      benchmark::DoNotOptimize(value);
      benchmark::DoNotOptimize(accepted);
    }
  }
}

void ReadWithFromChars(benchmark::State& state, const Texts& texts) {
  StartWithClearFlags();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      long double value = 0;
      const char* last = text.data() + text.size();
      const std::from_chars_result r = std::from_chars(text.data(), last, value);
      bool accepted = r.ec == std::errc() && r.ptr == last;
      benchmark::DoNotOptimize(value);
      benchmark::DoNotOptimize(accepted);
    }
  }
}

// Every routine hands back a std::string, as the window needs one.
void ShowWithShowNumber(benchmark::State& state, const std::vector<long double>& values) {
  std::vector<Extended> numbers;
  for (long double v : values) numbers.push_back(FromLongDouble(v));
  StartWithClearFlags();
  for (auto _ : state) {
    for (Extended x : numbers) {
      std::string text = ShowNumber(x, ".");
      benchmark::DoNotOptimize(text);
    }
  }
}

void ShowWithSnprintf(benchmark::State& state, const std::vector<long double>& values) {
  StartWithClearFlags();
  for (auto _ : state) {
    for (long double x : values) {
      std::string text = NaiveShow(x);
      benchmark::DoNotOptimize(text);
    }
  }
}

void ShowWithToChars(benchmark::State& state, const std::vector<long double>& values) {
  StartWithClearFlags();
  for (auto _ : state) {
    for (long double x : values) {
      char buffer[64];
      const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
      std::string text(buffer, r.ptr);
      benchmark::DoNotOptimize(text);
    }
  }
}

// Registers `ours` and each rival on every group and on the mix, and pairs
// them. The mix's target applies against every rival; a group's own target,
// if it has one, against the first rival (the C library's routine).
template <typename T, typename Run>
void RegisterGroup(const std::vector<InputGroup<T>>& groups, const char* ours, Run runOurs,
                   std::vector<std::pair<const char*, Run>> rivals, double mixTarget,
                   std::map<std::string, double> groupTargets, std::vector<Comparison>& pairs) {
  // The groups live as long as the program: the benchmarks keep references.
  static std::list<std::vector<InputGroup<T>>> kept;
  std::vector<InputGroup<T>>& all = kept.emplace_back(std::vector<InputGroup<T>>{Mix(groups)});
  all.insert(all.end(), groups.begin(), groups.end());
  for (const InputGroup<T>& group : all) {
    const std::string suffix = "/" + group.Name;
    const auto count = static_cast<std::int64_t>(group.Items.size());
    auto add = [&](const std::string& name, Run run) {
      benchmark::RegisterBenchmark(name.c_str(), [run, &group, count](benchmark::State& state) {
        run(state, group.Items);
        state.SetItemsProcessed(state.iterations() * count);
      });
    };
    add(ours + suffix, runOurs);
    for (const auto& [name, run] : rivals) {
      add(name + suffix, run);
      const bool first = name == rivals.front().first;
      const auto own = groupTargets.find(group.Name);
      const double target = group.Name == "mix" ? mixTarget : first && own != groupTargets.end() ? own->second : 0;
      pairs.push_back({ours + suffix, name + suffix, target});
    }
  }
}

}  // namespace

void RegisterConversionBenchmarks(std::vector<Comparison>& pairs) {
  using ReadRun = void (*)(benchmark::State&, const Texts&);
  using ShowRun = void (*)(benchmark::State&, const std::vector<long double>&);
  RegisterGroup<std::string, ReadRun>(ReadTextGroups(), "ReadNumber", ReadWithReadNumber,
                                      {{"strtold", ReadWithStrtold}, {"from_chars", ReadWithFromChars}}, 1.0 / 3,
                                      {{"start-up", 1.0}}, pairs);
  RegisterGroup<long double, ShowRun>(ShowValueGroups(), "ShowNumber", ShowWithShowNumber,
                                      {{"snprintf_15Lg", ShowWithSnprintf}, {"to_chars_general_15", ShowWithToChars}},
                                      1.0 / 5, {{"fixed", 0.3}}, pairs);
}

}  // namespace kessor::bench
