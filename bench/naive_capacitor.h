// The capacitance calculation written the plain way, on top of strtold, logl
// and snprintf: what the benchmarks measure the program's own against.
#pragma once

#include <string>

#include "calculation/capacitor.h"

namespace kessor::bench {

// The same steps, stored doubles and failure kinds as CalculateCapacitor, with
// the C library doing the reading, the logarithm and the display. Failures are
// found by testing the results (zero, infinity, sign), not by the status
// flags. Reads and shows with the C locale's point; the mark is not used.
TCapacitorOutputs NaiveCalculateCapacitor(const TCapacitorInputs& inputs);

// "%.15Lg" through snprintf, as a string.
std::string NaiveShow(long double x);

}  // namespace kessor::bench
