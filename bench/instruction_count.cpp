// SPDX-License-Identifier: MIT
// Runs one routine a given number of times on the benchmarks' inputs, for
// counting its instructions under callgrind (bench/instruction-counts.sh).
// Instruction counts repeat exactly from run to run, where times do not.
//
//   kessor_instruction_count ROUTINE GROUP PASSES
//
// ROUTINE is ReadNumber, strtold, ShowNumber, snprintf, CalculateCapacitor or
// Naive; GROUP names one of the input groups, or "mix" for all of them (for
// the two calculations: default or failing).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_inputs.h"
#include "calculation/capacitor.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "extended_conversions.h"
#include "naive_capacitor.h"

namespace {

using namespace kessor;
using namespace kessor::bench;

// Keeps every result alive so that nothing is optimised away.
std::size_t sink = 0;

template <typename T>
const InputGroup<T>* Find(const std::vector<InputGroup<T>>& groups, const std::string& name) {
  static InputGroup<T> mix;
  if (name == "mix") {
    mix = Mix(groups);
    return &mix;
  }
  for (const InputGroup<T>& g : groups) {
    if (g.Name == name) return &g;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kessor_instruction_count ROUTINE GROUP PASSES\n");
    return 2;
  }
  const std::string routine = argv[1], group = argv[2];
  const long passes = std::atol(argv[3]);
  const InputGroup<std::string>* texts = Find(ReadTextGroups(), group);
  const InputGroup<long double>* values = Find(ShowValueGroups(), group);
  const TCapacitorInputs inputs = group == "failing" ? FailingInputs() : DefaultInputs();

  for (long pass = 0; pass < passes; ++pass) {
    if (routine == "ReadNumber" && texts) {
      for (const std::string& t : texts->Items) sink += ReadNumber(t, ".").Ok();
    } else if (routine == "strtold" && texts) {
      for (const std::string& t : texts->Items) {
        char* end = nullptr;
        const long double v = std::strtold(t.c_str(), &end);
        sink += static_cast<std::size_t>(end - t.c_str()) + (v > 1);
      }
    } else if (routine == "ShowNumber" && values) {
      for (long double v : values->Items) sink += ShowNumber(FromLongDouble(v), ".").size();
    } else if (routine == "snprintf" && values) {
      for (long double v : values->Items) sink += NaiveShow(v).size();
    } else if (routine == "CalculateCapacitor") {
      sink += CalculateCapacitor(inputs, ".").Gap.value_or("").size();
    } else if (routine == "Naive") {
      sink += NaiveCalculateCapacitor(inputs).Gap.value_or("").size();
    } else {
      std::fprintf(stderr, "kessor_instruction_count: unknown routine or group\n");
      return 2;
    }
  }
  return sink == 0 ? 1 : 0;
}
