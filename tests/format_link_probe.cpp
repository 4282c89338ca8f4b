// SPDX-License-Identifier: MIT
// A program that calls each public entry point of the calculation, built once
// for the calculation's own extended format (it must link) and once for the
// other one (it must not: see tests/CMakeLists.txt).
#include <cstdio>

#include "calculation/capacitor.h"
#include "calculation/power_of_ten.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"

int main() {
  const kessor::Result<kessor::Extended> read = kessor::ReadNumber("12.7", ".");
  const std::string shown = kessor::ShowNumber(kessor::ScalePowerOfTen(read.Value(), 1), ".");
  const kessor::TCapacitorOutputs outputs = kessor::CalculateCapacitor({"12.7", "17.272", "100", "80.1"}, ".");
  std::printf("%s %s %d\n", shown.c_str(), outputs.Capacitance.value_or("").c_str(),
              kessor::RoundToThousandths(1.0).Ok());
  return shown == "127" ? 0 : 1;
}
