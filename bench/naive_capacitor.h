// SPDX-License-Identifier: MIT
// The capacitance calculation written the plain way, on top of strtold, logl
// and snprintf: what the benchmarks measure the program's own against.
#pragma once

#include <string>

#include "calculation/capacitor.h"

namespace kessor::bench {

// The same steps and stored doubles as CalculateCapacitor, with the C library
// doing the reading, the logarithm and the display. The one failure it knows
// is a text strtold does not read whole; it looks for no floating-point
// condition, so it is right only on inputs that meet none, as the
// benchmarks' inputs do. Reads and shows with the C locale's point.
TCapacitorOutputs NaiveCalculateCapacitor(const TCapacitorInputs& inputs);

// "%.15Lg" through snprintf, as a string.
std::string NaiveShow(long double x);

}  // namespace kessor::bench
