// SPDX-License-Identifier: MIT
// The benchmarks, registered by name, and the pairs to set side by side.
#pragma once

#include <cfenv>
#include <vector>

#include "ratio_reporter.h"

namespace kessor::bench {

// Each registers its benchmarks and adds the pairs they form to `pairs`.
void RegisterConversionBenchmarks(std::vector<Comparison>& pairs);
void RegisterCapacitorBenchmarks(std::vector<Comparison>& pairs);

// The costs of the extended format's own steps; no pairs.
void RegisterExtendedBenchmarks();

// Every benchmark starts with the status flags clear, as the program has them
// when Calculate is pressed: its shell clears them at start-up and after a
// failure, and nothing else in it raises them. (The C library routines run
// here can leave flags raised; a caller with raised flags makes each guard
// slower, see Extended/guard_raised_caller_flags.)
inline void StartWithClearFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

}  // namespace kessor::bench
