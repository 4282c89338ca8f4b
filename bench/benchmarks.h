// The benchmarks, registered by name, and the pairs to set side by side.
#pragma once

#include <vector>

#include "ratio_reporter.h"

namespace kessor::bench {

// Each registers its benchmarks and adds the pairs they form to `pairs`.
void RegisterConversionBenchmarks(std::vector<Comparison>& pairs);
void RegisterCapacitorBenchmarks(std::vector<Comparison>& pairs);

// The costs of the extended format's own steps; no pairs.
void RegisterExtendedBenchmarks();

}  // namespace kessor::bench
