#include "naive_capacitor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace kessor::bench {

std::string NaiveShow(long double x) {
  char buffer[48];
  const int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", x);
  return std::string(buffer, static_cast<std::size_t>(n));
}

namespace {

// The whole text as a number, or nothing.
std::optional<long double> Read(const std::string& text) {
  char* end = nullptr;
  const long double value = std::strtold(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') return std::nullopt;
  return value;
}

// The steps, filling `out`; returns at the first failure.
void Run(const TCapacitorInputs& in, TCapacitorOutputs& out) {
  auto failed = [&](FloatingPointKind kind) { out.Failure = FloatingPointFailure(kind); };
  auto unreadable = [&](const std::string& text) { out.Failure = ConvertFailure(text); };

  const std::optional<long double> od = Read(in.OuterDiameterOfInnerTube);
  if (!od) return unreadable(in.OuterDiameterOfInnerTube);
  const double a = static_cast<double>(*od / 2 / 1000);
  if (std::isinf(a)) return failed(FloatingPointKind::EOverflow);

  const std::optional<long double> id = Read(in.InnerDiameterOfOuterTube);
  if (!id) return unreadable(in.InnerDiameterOfOuterTube);
  const double b = static_cast<double>(*id / 2 / 1000);
  if (std::isinf(b)) return failed(FloatingPointKind::EOverflow);

  out.Gap = NaiveShow((static_cast<long double>(b) - a) * 1000);

  const std::optional<long double> length = Read(in.Length);
  if (!length) return unreadable(in.Length);
  const double L = static_cast<double>(*length / 1000);
  if (std::isinf(L)) return failed(FloatingPointKind::EOverflow);

  const std::optional<long double> eps = Read(in.DielectricConstant);
  if (!eps) return unreadable(in.DielectricConstant);
  const double epsilon = static_cast<double>(*eps);
  if (std::isinf(epsilon)) return failed(FloatingPointKind::EOverflow);

  constexpr double kTwoPi = 6.283185307179586;
  const double N = static_cast<double>(static_cast<long double>(kTwoPi) * L * epsilon);
  if (std::isinf(N)) return failed(FloatingPointKind::EOverflow);

  if (a == 0) return failed(b == 0 ? FloatingPointKind::EInvalidOp : FloatingPointKind::EZeroDivide);
  const long double quotient = static_cast<long double>(b) / a;
  if (quotient == 0) return failed(FloatingPointKind::EZeroDivide);
  if (quotient < 0) return failed(FloatingPointKind::EInvalidOp);
  const double D = static_cast<double>(logl(quotient));

  if (D == 0) return failed(N == 0 ? FloatingPointKind::EInvalidOp : FloatingPointKind::EZeroDivide);
  const double C = static_cast<double>(static_cast<long double>(N) / D);
  if (std::isinf(C)) return failed(FloatingPointKind::EOverflow);

  const double f = static_cast<double>(1.0L / 1000);
  const long double q = static_cast<long double>(C) / f;
  if (!(fabsl(q) < 0x1p63L)) return failed(FloatingPointKind::EInvalidOp);
  const long long n = llrintl(q);
  out.Capacitance = NaiveShow(static_cast<double>(static_cast<long double>(n) * f));
}

}  // namespace

TCapacitorOutputs NaiveCalculateCapacitor(const TCapacitorInputs& inputs) {
  TCapacitorOutputs out;
  Run(inputs, out);
  return out;
}

}  // namespace kessor::bench
