// SPDX-License-Identifier: MIT
#include "reference_model.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kessor::reference {
namespace {

long double Power(int n) { return std::strtold(("1e" + std::to_string(n)).c_str(), nullptr); }

bool Finite(long double x) { return std::isfinite(x); }

// The accepted grammar as a table. Each state lists, in order of precedence,
// the kinds of character it takes and the state each leads to; the first kind
// that the character is wins, so a mark that is also a blank, a sign or an
// exponent letter means what the earlier entry makes of it. A character no
// entry takes rejects the text, and so does the end of the text in a state
// that cannot end.
enum class Kind { Blank, Sign, Digit, Mark, Exponent };
enum class State { Leading, Signed, Whole, Fraction, ExponentLetter, ExponentSign, ExponentDigits, Trailing };

struct Edge {
  Kind Takes;
  State To;
};

struct Row {
  std::vector<Edge> Edges;
  bool MayEnd;
};

const Row& RowOf(State s) {
  using K = Kind;
  using S = State;
  static const Row rows[] = {
      /* Leading */ {{{K::Blank, S::Leading}, {K::Sign, S::Signed}, {K::Digit, S::Whole}, {K::Mark, S::Fraction}}, false},
      /* Signed */ {{{K::Digit, S::Whole}, {K::Mark, S::Fraction}}, false},
      /* Whole */
      {{{K::Digit, S::Whole}, {K::Mark, S::Fraction}, {K::Exponent, S::ExponentLetter}, {K::Blank, S::Trailing}}, true},
      /* Fraction */ {{{K::Digit, S::Fraction}, {K::Exponent, S::ExponentLetter}, {K::Blank, S::Trailing}}, true},
      /* ExponentLetter */
      {{{K::Sign, S::ExponentSign}, {K::Digit, S::ExponentDigits}, {K::Blank, S::Trailing}}, true},
      /* ExponentSign */ {{{K::Digit, S::ExponentDigits}, {K::Blank, S::Trailing}}, true},
      /* ExponentDigits */ {{{K::Digit, S::ExponentDigits}, {K::Blank, S::Trailing}}, true},
      /* Trailing */ {{{K::Blank, S::Trailing}}, true},
  };
  return rows[static_cast<int>(s)];
}

// How many characters of `rest` an edge of the kind takes: the mark's bytes
// all, every other kind one character, none when the text does not go on so.
std::size_t TakenBy(std::string_view rest, Kind kind, std::string_view mark) {
  if (rest.empty()) return 0;
  const char c = rest[0];
  switch (kind) {
    case Kind::Blank: return c == ' ' ? 1 : 0;
    case Kind::Sign: return c == '+' || c == '-' ? 1 : 0;
    case Kind::Digit: return c >= '0' && c <= '9' ? 1 : 0;
    case Kind::Mark: return !mark.empty() && rest.substr(0, mark.size()) == mark ? mark.size() : 0;
    case Kind::Exponent: return c == 'E' || c == 'e' ? 1 : 0;
  }
  return 0;
}

// What the walk collected.
struct Parsed {
  bool Negative = false, NegativeExponent = false;
  std::string Digits;  // integer and fraction digits together
  std::int64_t FractionDigits = 0;
  std::int64_t Exponent = 0;
};

std::optional<Parsed> Walk(std::string_view text, std::string_view mark) {
  Parsed p;
  State state = State::Leading;
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    const char c = text[at];
    const Edge* taken = nullptr;
    for (const Edge& e : RowOf(state).Edges) {
      length = TakenBy(text.substr(at), e.Takes, mark);
      if (length > 0) {
        taken = &e;
        break;
      }
    }
    if (!taken) return std::nullopt;
    const int digit = c - '0';
    switch (taken->To) {
      case State::Signed: p.Negative = c == '-'; break;
      case State::Whole: p.Digits += c; break;
      case State::Fraction:
        if (state == State::Fraction) p.Digits += c, ++p.FractionDigits;
        break;
      case State::ExponentSign: p.NegativeExponent = c == '-'; break;
      case State::ExponentDigits:
        // Exponent digits are taken while the exponent is below 500; the one
        // after that stays in the text, which then cannot end there.
        if (p.Exponent >= 500) return std::nullopt;
        p.Exponent = p.Exponent * 10 + digit;
        break;
      default: break;
    }
    state = taken->To;
  }
  if (!RowOf(state).MayEnd) return std::nullopt;
  return p;
}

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

std::optional<long double> Read(std::string_view text, std::string_view mark) {
  const std::optional<Parsed> p = Walk(text, mark);
  if (!p) return std::nullopt;
  long double value = 0;
  for (char c : p->Digits) value = value * 10 + (c - '0');
  if (!Finite(value)) return std::nullopt;
  value = Scale(value, (p->NegativeExponent ? -p->Exponent : p->Exponent) - p->FractionDigits);
  if (!Finite(value)) return std::nullopt;
  return p->Negative ? -value : value;
}

std::string Show(long double x, std::string_view mark) {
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
    if (count > 1) text.append(mark).append(digits.substr(1));
    text.append("E").append(std::to_string(E - 1));
  } else if (E <= 0) {
    text.append("0").append(mark).append(static_cast<std::size_t>(-E), '0').append(digits);
  } else if (count <= E) {
    text += digits + std::string(static_cast<std::size_t>(E - count), '0');
  } else {
    const auto integerDigits = static_cast<std::size_t>(E);
    text.append(digits.substr(0, integerDigits)).append(mark).append(digits.substr(integerDigits));
  }
  return text;
}

std::optional<double> RoundToThousandths(double C) {
  const double f = static_cast<double>(1.0L / 1000);
  const long double n = std::nearbyint(static_cast<long double>(C) / f);
  if (!(n >= -0x1p63L && n < 0x1p63L)) return std::nullopt;
  return static_cast<double>(n * f) + 0.0;  // + 0.0 turns a negative zero into zero
}

std::array<long double, 3> LogarithmsWithinAUnit(long double q) {
  const long double l = logl(q);
  return {l, std::nextafter(l, -HUGE_VALL), std::nextafter(l, HUGE_VALL)};
}

namespace {

const TCalcFailure kOverflow{FailureKind::EOverflow, "Floating point overflow"};
const TCalcFailure kZeroDivide{FailureKind::EZeroDivide, "Floating point division by zero"};
const TCalcFailure kInvalid{FailureKind::EInvalidOp, "Invalid floating point operation"};

// The steps from the stored logarithm on, given everything before it.
Outcome Finish(Outcome out, double N, double D, std::string_view mark) {
  if (D == 0) return out.Outputs.Failure = N == 0 ? kInvalid : kZeroDivide, out;
  const double C = static_cast<double>(static_cast<long double>(N) / D);
  if (std::isinf(C)) return out.Outputs.Failure = kOverflow, out;
  const std::optional<double> rounded = RoundToThousandths(C);
  if (!rounded) return out.Outputs.Failure = kInvalid, out;
  out.Outputs.Capacitance = Show(*rounded, mark);
  out.Unrounded = C;
  return out;
}

}  // namespace

std::vector<Outcome> Calculate(const TCapacitorInputs& in, std::string_view mark) {
  Outcome out;
  const auto done = [&](const std::optional<TCalcFailure>& failure) {
    out.Outputs.Failure = failure;
    return std::vector<Outcome>{out};
  };
  // divisions: 2 for a radius (÷2 ÷1000), 1 for a length (÷1000), 0 as typed
  std::optional<TCalcFailure> failure;
  const auto read = [&](const std::string& text, int divisions, double& stored) {
    const std::optional<long double> v = Read(text, mark);
    if (!v) {
      failure = TCalcFailure{FailureKind::EConvertError, "'" + text + "' is not a valid floating point value"};
      return false;
    }
    long double x = *v;
    if (divisions == 2) x = x / 2;
    if (divisions >= 1) x = x / 1000;
    stored = static_cast<double>(x);
    if (std::isinf(stored)) return failure = kOverflow, false;
    return true;
  };
  double a, b, L, e;
  if (!read(in.OuterDiameterOfInnerTube, 2, a) || !read(in.InnerDiameterOfOuterTube, 2, b)) return done(failure);
  out.Outputs.Gap = Show((static_cast<long double>(b) - a) * 1000, mark);
  if (!read(in.Length, 1, L) || !read(in.DielectricConstant, 0, e)) return done(failure);
  const double N = static_cast<double>(static_cast<long double>(6.283185307179586) * L * e);
  if (std::isinf(N)) return done(kOverflow);
  if (a == 0) return done(b == 0 ? kInvalid : kZeroDivide);
  const long double q = static_cast<long double>(b) / a;
  if (q == 0) return done(kZeroDivide);
  if (q < 0) return done(kInvalid);

  std::vector<Outcome> outcomes;
  std::vector<double> tried;
  for (long double l : LogarithmsWithinAUnit(q)) {
    const double D = static_cast<double>(l);
    bool seen = false;
    for (double t : tried) seen = seen || (t == D && std::signbit(t) == std::signbit(D));
    if (seen) continue;
    tried.push_back(D);
    outcomes.push_back(Finish(out, N, D, mark));
  }
  return outcomes;
}

const Outcome* Match(const TCapacitorOutputs& got, const std::vector<Outcome>& allowed) {
  for (const Outcome& o : allowed) {
    if (got.Gap == o.Outputs.Gap && got.Capacitance == o.Outputs.Capacitance && got.Failure == o.Outputs.Failure)
      return &o;
  }
  return nullptr;
}

}  // namespace kessor::reference
