// Reading and showing numbers: the program's conversions against strtold,
// snprintf and <charconv> on the same fixed inputs. One iteration is one pass
// over the whole mix.
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "naive_capacitor.h"

namespace kessor::bench {
namespace {

void BM_ReadNumber(benchmark::State& state) {
  const std::vector<std::string>& texts = ReadTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      TResult<Extended> value = ReadNumber(text, '.');
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// The whole text must be taken, as ReadNumber takes it.
void BM_Strtold(benchmark::State& state) {
  const std::vector<std::string>& texts = ReadTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      char* end = nullptr;
      long double value = std::strtold(text.c_str(), &end);
      bool accepted = end != text.c_str() && *end == '\0';
      benchmark::DoNotOptimize(value);
      benchmark::DoNotOptimize(accepted);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_FromChars(benchmark::State& state) {
  const std::vector<std::string>& texts = ReadTexts();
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
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// Every routine hands back a std::string, as the window needs one.
void BM_ShowNumber(benchmark::State& state) {
  std::vector<Extended> values;
  for (long double v : ShowValues()) values.push_back(Extended{v});
  for (auto _ : state) {
    for (Extended x : values) {
      std::string text = ShowNumber(x, '.');
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_Snprintf(benchmark::State& state) {
  const std::vector<long double>& values = ShowValues();
  for (auto _ : state) {
    for (long double x : values) {
      std::string text = NaiveShow(x);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_ToChars(benchmark::State& state) {
  const std::vector<long double>& values = ShowValues();
  for (auto _ : state) {
    for (long double x : values) {
      char buffer[64];
      const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
      std::string text(buffer, r.ptr);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

BENCHMARK(BM_ReadNumber)->Name("ReadNumber");
BENCHMARK(BM_Strtold)->Name("strtold");
BENCHMARK(BM_FromChars)->Name("from_chars");
BENCHMARK(BM_ShowNumber)->Name("ShowNumber");
BENCHMARK(BM_Snprintf)->Name("snprintf_15Lg");
BENCHMARK(BM_ToChars)->Name("to_chars_general_15");

}  // namespace
}  // namespace kessor::bench
