// SPDX-License-Identifier: MIT
// Times CalculateCapacitor on the inputs' default texts and on a failing
// row, built once natively with the software extended format and once for
// node: prints the nanoseconds a call of each, the median of its rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "calculation/capacitor.h"
#include "ui/common/inputs.h"

namespace {

volatile std::size_t sink;

double NanosecondsPerCall(const kessor::TCapacitorInputs& inputs, int calls) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) {
    const kessor::TCapacitorOutputs outputs = kessor::CalculateCapacitor(inputs, ".");
    sink = sink + (outputs.Capacitance ? outputs.Capacitance->size() : 0) + (outputs.Failure ? 1 : 0);
  }
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  return took.count() / calls;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 11;
  const int calls = argc > 2 ? std::atoi(argv[2]) : 200000;
  const kessor::TCapacitorInputs defaults = kessor::DefaultInputs();
  kessor::TCapacitorInputs failing = defaults;
  failing.InnerDiameterOfOuterTube = failing.OuterDiameterOfInnerTube;  // division by zero
  NanosecondsPerCall(defaults, calls / 10);  // warm-up
  std::vector<double> ok, failed;
  for (int round = 0; round < rounds; ++round) {
    ok.push_back(NanosecondsPerCall(defaults, calls));
    failed.push_back(NanosecondsPerCall(failing, calls / 2));
  }
  std::printf("%.1f %.1f\n", Median(ok), Median(failed));
}
