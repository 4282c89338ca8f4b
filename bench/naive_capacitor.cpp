// SPDX-License-Identifier: MIT
#include "naive_capacitor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace kessor::bench {

std::string NaiveShow(long double x) {
  // Fifteen significant digits, a sign, a point and an exponent such as e-4932 come to 23
  // characters, so the text fits and n is its true length.
  char buffer[48];
  const int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", x);
  return std::string(buffer, static_cast<std::size_t>(n));
}

namespace {

// The whole text as a number, or nothing.
std::optional<long double> Read(const std::string& text) {
  char* end = nullptr;
  const long double value = std::strtold(text.c_str(), &end);
  // Two tests, since strtold stops quietly at what it cannot read: for "abc" or an empty text end
  // stays at the start, and for "12,7" it stops at the comma.
  if (end == text.c_str() || *end != '\0') return std::nullopt;
  return value;
}

// The steps, filling `out`. A text strtold cannot read ends the run; no
// floating-point condition is looked for: the benchmarks' inputs meet none.
void Run(const TCapacitorInputs& in, TCapacitorOutputs& out) {
  const std::optional<long double> od = Read(in.OuterDiameterOfInnerTube);
  if (!od) return void(out.Failure = ConvertFailure(in.OuterDiameterOfInnerTube));
  const std::optional<long double> id = Read(in.InnerDiameterOfOuterTube);
  if (!id) return void(out.Failure = ConvertFailure(in.InnerDiameterOfOuterTube));
  const double a = static_cast<double>(*od / 2 / 1000);
  const double b = static_cast<double>(*id / 2 / 1000);
  // Stored before the length is read, so a bad length or dielectric constant still leaves the gap
  // in `out` beside the failure.
  out.Gap = NaiveShow((static_cast<long double>(b) - a) * 1000);

  const std::optional<long double> length = Read(in.Length);
  if (!length) return void(out.Failure = ConvertFailure(in.Length));
  const std::optional<long double> eps = Read(in.DielectricConstant);
  if (!eps) return void(out.Failure = ConvertFailure(in.DielectricConstant));
  const double L = static_cast<double>(*length / 1000);
  const double epsilon = static_cast<double>(*eps);

  constexpr double kTwoPi = 6.283185307179586;
  const double N = static_cast<double>(static_cast<long double>(kTwoPi) * L * epsilon);
  // The cast makes the division run in long double; b / a on the two doubles could be rounded to
  // double before the logarithm.
  const double D = static_cast<double>(logl(static_cast<long double>(b) / a));
  const double C = static_cast<double>(static_cast<long double>(N) / D);
  const double f = static_cast<double>(1.0L / 1000);
  // Counts whole thousandths: a C near 163.6768 gives n = 163677, and n * f brings back 163.677.
  // llrintl follows the current rounding mode, by default to nearest with ties to even.
  const long long n = llrintl(static_cast<long double>(C) / f);
  out.Capacitance = NaiveShow(static_cast<double>(static_cast<long double>(n) * f));
}

}  // namespace

TCapacitorOutputs NaiveCalculateCapacitor(const TCapacitorInputs& inputs) {
  TCapacitorOutputs out;
  Run(inputs, out);
  return out;
}

}  // namespace kessor::bench
