// SPDX-License-Identifier: MIT
// The reference model: a second writing of the number conversions and the
// calculation, shaped unlike the real ones, that tests, fuzz targets and
// benchmarks check the real ones against.
//
// It shares no code with them. It reads by walking a table of the accepted
// grammar, keeps the digits in a long double, builds its powers of ten with
// strtold, detects every failing condition by testing values (never by
// flags), takes the logarithm from the C library's logl and formats the
// digits as a string. It needs long double to be the 80-bit extended format
// (KESSOR_LONG_DOUBLE_IS_EXTENDED in extended_conversions.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/capacitor.h"

namespace kessor::reference {

// x × 10^p in the three steps of the power tables.
long double Scale(long double x, std::int64_t p);

// The value of `text`, or nothing when it is not a number of the accepted
// form or its value lies beyond the extended range. Any bytes may be the mark.
std::optional<long double> Read(std::string_view text, std::string_view mark);

// The 15-digit general format of a finite x.
std::string Show(long double x, std::string_view mark);

// C rounded to a whole number of thousandths (n × f, f = 1/1000 rounded to
// extended then to double, n = C / f to nearest with ties to even), or
// nothing when n lies outside the signed 64-bit range or C is a NaN.
std::optional<double> RoundToThousandths(double C);

// The logarithms of q > 0 that the calculation may use: logl(q) and its two
// neighbours, so anything within one unit in the last place of extended.
std::array<long double, 3> LogarithmsWithinAUnit(long double q);

// One outcome of the calculation: its texts and failure, and C before it
// was rounded to thousandths when the capacitance text is there.
struct Outcome {
  TCapacitorOutputs Outputs;
  std::optional<double> Unrounded;
};

// Every outcome the calculation may have on these inputs: one per stored
// logarithm D that a logarithm within a unit gives (one to three of them,
// the first from logl itself). Runs under the caller's floating-point mode,
// which must be the process default.
std::vector<Outcome> Calculate(const TCapacitorInputs& inputs, std::string_view mark);

// The outcome among `allowed` that `got` is, or null when it is none of them.
const Outcome* Match(const TCapacitorOutputs& got, const std::vector<Outcome>& allowed);

}  // namespace kessor::reference
