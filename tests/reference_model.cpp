#include "reference_model.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>

namespace kessor::reference {
namespace {

long double Power(int n) { return std::strtold(("1e" + std::to_string(n)).c_str(), nullptr); }

bool Finite(long double x) { return std::isfinite(x); }

}  // namespace

long double Scale(long double x, std::int64_t p) {
  if (p <= -5120) return std::signbit(x) ? -0.0L : 0.0L;
  for (; p >= 5120; p -= 4608) x *= Power(4608);
  const std::int64_t n = p < 0 ? -p : p;
  const long double factors[3] = {Power(static_cast<int>(n % 32)), Power(static_cast<int>(n / 32 % 16 * 32)),
                                  Power(static_cast<int>(n / 512 * 512))};
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && factors[i] == 1.0L) continue;
    x = p > 0 ? x * factors[i] : x / factors[i];
  }
  return x;
}

std::optional<long double> Read(const std::string& text, char mark) {
  // One form for each mark, built on first use.
  thread_local std::map<char, std::regex> forms;
  auto found = forms.find(mark);
  if (found == forms.end()) {
    const std::string m = std::string("\\") + mark;
    found = forms.emplace(mark, std::regex("^ *([+-]?)([0-9]*)(" + m + "([0-9]*))?([Ee]([+-]?)([0-9]*))? *$")).first;
  }
  const std::regex& form = found->second;
  std::smatch match;
  if (!std::regex_match(text, match, form)) return std::nullopt;
  const std::string digits = match[2].str() + match[4].str();
  if (match[2].length() == 0 && !match[3].matched) return std::nullopt;

  std::int64_t exponent = 0;
  const std::string e = match[7].str();
  std::size_t taken = 0;
  while (taken < e.size() && exponent < 500) exponent = exponent * 10 + (e[taken++] - '0');
  if (taken < e.size()) return std::nullopt;  // the digits left over end the text too early
  if (match[6].str() == "-") exponent = -exponent;

  long double value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  if (!Finite(value)) return std::nullopt;
  value = Scale(value, exponent - static_cast<std::int64_t>(match[4].length()));
  if (!Finite(value)) return std::nullopt;
  return match[1].str() == "-" ? -value : value;
}

std::string Show(long double x, char mark) {
  if (x == 0 || std::fabs(x) < 0x1p-16382L) return "0";
  const bool negative = x < 0;
  const long double magnitude = std::fabs(x);
  int binaryExponent;
  std::frexp(magnitude, &binaryExponent);
  const int k = binaryExponent - 1;
  int E = static_cast<int>(std::floor(k * 19728.0 / 65536.0)) + 1;
  long double whole = std::nearbyint(Scale(magnitude, 18 - E));
  if (whole >= 1e18L) {
    whole = std::nearbyint(whole / 10);
    ++E;
    if (whole >= 1e18L) whole = 1e17L, ++E;
  } else if (whole < 1e17L) {
    --E;
    whole = std::nearbyint(Scale(magnitude, 18 - E));
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(whole));
  std::string digits(buffer);
  if (digits.size() != 18) return "bad digit count " + digits;
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) digits = "1", ++E;
    else ++digits[static_cast<std::size_t>(i)];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = negative ? "-" : "";
  const int count = static_cast<int>(digits.size());
  if (E > 15 || E < -3) {
    text += digits.substr(0, 1);
    if (count > 1) text += mark + digits.substr(1);
    text += "E" + std::to_string(E - 1);
  } else if (E <= 0) {
    text += "0" + std::string(1, mark) + std::string(static_cast<std::size_t>(-E), '0') + digits;
  } else if (count <= E) {
    text += digits + std::string(static_cast<std::size_t>(E - count), '0');
  } else {
    const auto integerDigits = static_cast<std::size_t>(E);
    text += digits.substr(0, integerDigits) + mark + digits.substr(integerDigits);
  }
  return text;
}

Outputs Calculate(const std::string& od, const std::string& id, const std::string& length, const std::string& eps,
                  char mark) {
  Outputs out;
  // divisions: 2 for a radius (÷2 ÷1000), 1 for a length (÷1000), 0 as typed
  auto read = [&](const std::string& text, int divisions, double& stored) {
    const std::optional<long double> v = Read(text, mark);
    if (!v) return out.Failure = "EConvertError", false;
    long double x = *v;
    if (divisions == 2) x = x / 2;
    if (divisions >= 1) x = x / 1000;
    stored = static_cast<double>(x);
    if (std::isinf(stored)) return out.Failure = "EOverflow", false;
    return true;
  };
  double a, b, L, e;
  if (!read(od, 2, a) || !read(id, 2, b)) return out;
  out.Gap = Show((static_cast<long double>(b) - a) * 1000, mark);
  if (!read(length, 1, L) || !read(eps, 0, e)) return out;
  const double N = static_cast<double>(static_cast<long double>(6.283185307179586) * L * e);
  if (std::isinf(N)) return out.Failure = "EOverflow", out;
  if (a == 0) return out.Failure = b == 0 ? "EInvalidOp" : "EZeroDivide", out;
  const long double q = static_cast<long double>(b) / a;
  if (q == 0) return out.Failure = "EZeroDivide", out;
  if (q < 0) return out.Failure = "EInvalidOp", out;
  const double D = static_cast<double>(std::log(q));
  if (D == 0) return out.Failure = N == 0 ? "EInvalidOp" : "EZeroDivide", out;
  const double C = static_cast<double>(static_cast<long double>(N) / D);
  if (std::isinf(C)) return out.Failure = "EOverflow", out;
  const double f = static_cast<double>(1.0L / 1000);
  const long double n = std::nearbyint(static_cast<long double>(C) / f);
  if (!(n >= -0x1p63L && n < 0x1p63L)) return out.Failure = "EInvalidOp", out;
  out.Capacitance = Show(static_cast<double>(n * f) + 0.0, mark);
  return out;
}

}  // namespace kessor::reference
