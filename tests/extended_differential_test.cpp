// SPDX-License-Identifier: MIT
// The software extended format against the x86 floating-point unit: on
// millions of random operands per operation, the same result bits and the
// same status flags. The logarithm is held to one unit in the last place of
// the hardware's, and to the correctly rounded product ln2 × log2 x where
// quadruple precision can tell.
//
// KESSOR_DIFFERENTIAL_COUNT sets the number of operations per operation
// (default 2000000); KESSOR_DIFFERENTIAL_SEED the random seed.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "calculation/extended.h"
#include "calculation/extended_soft.h"

#if KESSOR_EXTENDED_IS_SOFTWARE
#error "the differential test compares with the hardware format: build it where that is selected"
#endif

#ifdef KESSOR_HAVE_QUADMATH
#include <quadmath.h>
#endif

namespace kessor {
namespace {

namespace hw = ::kessor::x87;
namespace sw = ::kessor::soft;

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

const std::uint64_t kCount = EnvironmentNumber("KESSOR_DIFFERENTIAL_COUNT", 2'000'000);
const std::uint64_t kSeed = EnvironmentNumber("KESSOR_DIFFERENTIAL_SEED", 20240601);

sw::Extended ToSoft(hw::Extended x) { return sw::FromBits(hw::ToBits(x)); }

std::string Hex(std::uint16_t se, std::uint64_t s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04X:%016llX", se, static_cast<unsigned long long>(s));
  return buffer;
}
std::string Hex(hw::Extended x) { return Hex(hw::ToBits(x).SignExponent, hw::ToBits(x).Significand); }
std::string Hex(sw::Extended x) { return Hex(sw::ToBits(x).SignExponent, sw::ToBits(x).Significand); }
std::string Hex(std::uint64_t n) { return Hex(0, n).substr(5); }

std::string Flags(bool invalid, bool zeroDivide, bool overflow) {
  return std::string(invalid ? "I" : "-") + (zeroDivide ? "Z" : "-") + (overflow ? "O" : "-");
}
std::string Flags(FpFlags f) { return Flags(f.Invalid, f.ZeroDivide, f.Overflow); }

// Random operands: each draw picks a kind of number, weighted towards the
// places where roundings and special cases live.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Bits() { return random_(); }
  int Int(int from, int to) { return from + static_cast<int>(random_() % static_cast<std::uint64_t>(to - from + 1)); }
  bool OneIn(int n) { return random_() % static_cast<std::uint64_t>(n) == 0; }

  // A significand with its integer bit: random, short (so that sums and
  // products are exact or land on ties), or next to a binade boundary.
  std::uint64_t Significand() {
    const std::uint64_t top = std::uint64_t{1} << 63;
    switch (Int(0, 5)) {
      case 0: {
        const int bits = Int(1, 64);
        return (Bits() | top) & ~((bits == 64 ? 0 : ~std::uint64_t{0} >> bits));
      }
      case 1: return ~std::uint64_t{0} - (Bits() % 4);
      case 2: return top + (Bits() % 4);
      default: return Bits() | top;
    }
  }

  hw::Extended Make(bool negative, int field, std::uint64_t significand) {
    return hw::FromBits({static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), significand});
  }

  hw::Extended Special() {
    const bool negative = OneIn(2);
    const std::uint64_t top = std::uint64_t{1} << 63, quiet = std::uint64_t{1} << 62;
    switch (Int(0, 8)) {
      case 0: return Make(negative, 0, 0);
      case 1: return Make(negative, 0x7FFF, top);
      case 2: return Make(negative, 0x7FFF, top | quiet | (Bits() >> (Int(2, 63))));  // quiet NaN
      case 3: return Make(negative, 0x7FFF, top | ((Bits() >> 2) | 1));               // signalling NaN
      case 4: return Make(negative, Int(1, 0x7FFE), Bits() >> 1);                     // unnormal
      case 5: return Make(negative, 0x7FFF, Bits() >> 1);                             // pseudo-NaN or -infinity
      case 6: return Make(negative, 0, Bits() | top);                                 // pseudo-denormal
      case 7: return Make(negative, 0x7FFF, top | quiet);                             // the default NaN's pattern
      default: return Make(negative, 0x3FFF, top);
    }
  }

  hw::Extended Any() {
    const bool negative = OneIn(2);
    switch (Int(0, 15)) {
      case 0: return Special();
      case 1: return Make(negative, 0, Significand() >> Int(1, 63));  // denormal
      case 2: return Make(negative, Int(1, 80), Significand());       // tiny
      case 3: return Make(negative, Int(0x7FFE - 80, 0x7FFE), Significand());  // huge
      case 4:
      case 5: return Make(negative, Int(1, 0x7FFE), Significand());
      default: return Make(negative, 0x3FFF + Int(-70, 70), Significand());
    }
  }

  // An operand for a second one close to it in exponent or value.
  hw::Extended Near(hw::Extended a) {
    const ExtendedBits b = hw::ToBits(a);
    const int field = b.SignExponent & 0x7FFF;
    if (field == 0x7FFF && OneIn(2)) return Make(OneIn(2), field, b.Significand);  // a NaN of equal payload
    if (field == 0 || field == 0x7FFF || OneIn(8)) return Any();
    const bool negative = OneIn(2);
    if (OneIn(6) && field > 70) {
      // Far enough below that only the 64 guard bits and the sticky bit see it.
      const std::uint64_t top = std::uint64_t{1} << 63;
      return Make(negative, field - Int(62, 67), OneIn(2) ? top + (Bits() % 3) : top | (Bits() >> Int(1, 63)));
    }
    if (OneIn(3)) {  // nearly the same magnitude: cancellation
      const std::uint64_t s = b.Significand + (Bits() % 7) - 3;
      return Make(negative, field, s | (std::uint64_t{1} << 63));
    }
    const int f = std::clamp(field + Int(-70, 70), 0, 0x7FFE);
    return Make(negative, f, f == 0 ? Significand() >> Int(1, 63) : Significand());
  }

  // A second operand that brings a product or quotient near the ends of the
  // extended range.
  hw::Extended Edge(hw::Extended a, bool forQuotient) {
    const int field = hw::ToBits(a).SignExponent & 0x7FFF;
    if (field == 0 || field == 0x7FFF) return Any();
    const int e = field - 16383;
    const int target = OneIn(2) ? 16383 + Int(-2, 1) : -16382 + Int(-66, 2);
    const int f = (forQuotient ? e - target : target - e) + 16383;
    if (f < 1 || f > 0x7FFE) return Any();
    return Make(OneIn(2), f, Significand());
  }

 private:
  std::mt19937_64 random_;
};

// Counts and shows disagreements; a few are printed in full.
class Tally {
 public:
  explicit Tally(std::string name) : name_(std::move(name)) {}
  ~Tally() {
    std::printf("differential %-12s %12llu operations, %llu mismatches\n", name_.c_str(),
                static_cast<unsigned long long>(count_), static_cast<unsigned long long>(mismatches_));
  }
  void Check(bool same, const std::function<std::string()>& describe) {
    ++count_;
    if (same) return;
    if (++mismatches_ <= 10) ADD_FAILURE() << name_ << ": " << describe();
  }
  std::uint64_t Mismatches() const { return mismatches_; }

 private:
  std::string name_;
  std::uint64_t count_ = 0, mismatches_ = 0;
};

bool SameBits(hw::Extended h, sw::Extended s) {
  return hw::ToBits(h).SignExponent == sw::ToBits(s).SignExponent &&
         hw::ToBits(h).Significand == sw::ToBits(s).Significand;
}
bool SameFlags(FpFlags h, FpFlags s) {
  return h.Invalid == s.Invalid && h.ZeroDivide == s.ZeroDivide && h.Overflow == s.Overflow;
}

// Both implementations of one operation, each with its flags cleared first.
template <class Hard, class Soft>
auto RunBoth(Hard hard, Soft soft) {
  hw::ClearFpFlags();
  const auto h = hard();
  const FpFlags hf = hw::ReadFpFlags();
  sw::ClearFpFlags();
  const auto s = soft();
  const FpFlags sf = sw::ReadFpFlags();
  struct Both {
    decltype(h) H;
    FpFlags HF;
    decltype(s) S;
    FpFlags SF;
  };
  return Both{h, hf, s, sf};
}

// For operations with an extended result: the same bits and the same flags.
template <class Both>
bool SameOutcome(const Both& r) {
  return SameBits(r.H, r.S) && SameFlags(r.HF, r.SF);
}
template <class Both>
std::string Outcome(const Both& r) {
  return "hardware " + Hex(r.H) + " " + Flags(r.HF) + ", software " + Hex(r.S) + " " + Flags(r.SF);
}

class Differential : public ::testing::Test {
 protected:
  hw::FpEnvironmentGuard guard_;  // the hardware in the calculation's own mode
};

enum class Binary { Add, Subtract, Multiply, Divide };

void CheckBinary(Binary op, const char* name, std::uint64_t seed) {
  Operands operands(seed);
  Tally tally(name);
  for (std::uint64_t i = 0; i < kCount; ++i) {
    const hw::Extended a = operands.Any();
    hw::Extended b;
    switch (operands.Int(0, 3)) {
      case 0: b = operands.Any(); break;
      case 1: b = op == Binary::Multiply || op == Binary::Divide ? operands.Edge(a, op == Binary::Divide) : operands.Any(); break;
      default: b = operands.Near(a);
    }
    const sw::Extended sa = ToSoft(a), sb = ToSoft(b);
    const auto r = RunBoth(
        [&] {
          switch (op) {
            case Binary::Add: return a + b;
            case Binary::Subtract: return a - b;
            case Binary::Multiply: return a * b;
            case Binary::Divide: break;
          }
          return a / b;
        },
        [&] {
          switch (op) {
            case Binary::Add: return sa + sb;
            case Binary::Subtract: return sa - sb;
            case Binary::Multiply: return sa * sb;
            case Binary::Divide: break;
          }
          return sa / sb;
        });
    tally.Check(SameOutcome(r), [&] { return Hex(a) + " " + Hex(b) + " -> " + Outcome(r); });
  }
  EXPECT_EQ(tally.Mismatches(), 0u);
}

TEST_F(Differential, Addition) { CheckBinary(Binary::Add, "add", kSeed + 1); }
TEST_F(Differential, Subtraction) { CheckBinary(Binary::Subtract, "subtract", kSeed + 2); }
TEST_F(Differential, Multiplication) { CheckBinary(Binary::Multiply, "multiply", kSeed + 3); }
TEST_F(Differential, Division) { CheckBinary(Binary::Divide, "divide", kSeed + 4); }

TEST_F(Differential, SignAndComparisons) {
  Operands operands(kSeed + 5);
  Tally tally("sign/compare");
  for (std::uint64_t i = 0; i < kCount; ++i) {
    const hw::Extended a = operands.Any();
    const hw::Extended b = operands.OneIn(4) ? a : operands.OneIn(2) ? -a : operands.Near(a);
    const sw::Extended sa = ToSoft(a), sb = ToSoft(b);
    const bool same = SameBits(-a, -sa) && SameBits(hw::Abs(a), sw::Abs(sa)) && (a == b) == (sa == sb) &&
                      (a < b) == (sa < sb) && (a >= b) == (sa >= sb);
    tally.Check(same, [&] {
      return Hex(a) + " " + Hex(b) + ": hardware == < >= " + std::to_string(a == b) + std::to_string(a < b) +
             std::to_string(a >= b) + ", software " + std::to_string(sa == sb) + std::to_string(sa < sb) +
             std::to_string(sa >= sb);
    });
  }
  EXPECT_EQ(tally.Mismatches(), 0u);
}

TEST_F(Differential, FromDouble) {
  Operands operands(kSeed + 6);
  Tally tally("from double");
  for (std::uint64_t i = 0; i < kCount; ++i) {
    std::uint64_t bits = operands.Bits();
    switch (operands.Int(0, 4)) {
      case 0: bits &= 0x800FFFFFFFFFFFFF; break;  // denormal or zero
      case 1: bits |= 0x7FF0000000000000; break;  // infinity or NaN
      case 2: bits &= operands.OneIn(2) ? 0xFFF0000000000000 : 0xFFF8000000000000; break;
      default: break;
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    const auto r = RunBoth([&] { return hw::FromDouble(d); }, [&] { return sw::FromDouble(d); });
    tally.Check(SameOutcome(r), [&] { return Hex(bits) + " -> " + Outcome(r); });
  }
  EXPECT_EQ(tally.Mismatches(), 0u);
}

TEST_F(Differential, FromInt64) {
  Operands operands(kSeed + 7);
  Tally tally("from int64");
  for (std::uint64_t i = 0; i < kCount; ++i) {
    std::uint64_t bits = operands.Bits();
    switch (operands.Int(0, 3)) {
      case 0: bits >>= operands.Int(1, 63); break;
      case 1: bits = (std::uint64_t{1} << operands.Int(0, 63)) + static_cast<std::uint64_t>(operands.Int(-2, 2)); break;
      case 2: bits = 0 - (bits >> operands.Int(1, 63)); break;
      default: break;
    }
    const auto n = static_cast<std::int64_t>(bits);
    const auto r = RunBoth([&] { return hw::FromInt64(n); }, [&] { return sw::FromInt64(n); });
    tally.Check(SameOutcome(r), [&] { return std::to_string(n) + " -> " + Outcome(r); });
  }
  EXPECT_EQ(tally.Mismatches(), 0u);
}

TEST_F(Differential, ToDouble) {
  Operands operands(kSeed + 8);
  Tally tally("to double");
  for (std::uint64_t i = 0; i < kCount; ++i) {
    hw::Extended x;
    const bool negative = operands.OneIn(2);
    switch (operands.Int(0, 5)) {
      case 0: x = operands.Any(); break;
      case 1:  // around the largest double
        x = operands.Make(negative, 16383 + operands.Int(1021, 1024), operands.Significand() ^ (operands.OneIn(2) ? 0x400 : 0));
        break;
      case 2:  // the double denormals and their lower end
        x = operands.Make(negative, 16383 + operands.Int(-1022 - 56, -1020), operands.Significand());
        break;
      case 3: {  // ties and near-ties at a double denormal's last place
        const int e = operands.Int(-1022 - 53, -1023);
        const int place = 11 + (-1022 - e);  // significand bits below the last place kept
        std::uint64_t s = operands.Significand();
        if (place < 64) {
          s &= ~(~std::uint64_t{0} >> (64 - place));
          s |= (std::uint64_t{1} << (place - 1)) | (operands.OneIn(2) ? 1 : 0);
        }
        x = operands.Make(negative, 16383 + e, s);
        break;
      }
      default: {  // ties and near-ties at the double's last place
        std::uint64_t s = (operands.Bits() | (std::uint64_t{1} << 63)) & ~std::uint64_t{0x7FF};
        s |= 0x400 + static_cast<std::uint64_t>(operands.Int(-1, 1)) * (operands.OneIn(2) ? 1 : 0);
        x = operands.Make(negative, 16383 + operands.Int(-1100, 1100), s);
      }
    }
    const auto r = RunBoth([&] { return hw::ToDouble(x); }, [&] { return sw::ToDouble(ToSoft(x)); });
    std::uint64_t hb, sb;
    std::memcpy(&hb, &r.H, sizeof hb);
    std::memcpy(&sb, &r.S, sizeof sb);
    tally.Check(hb == sb && SameFlags(r.HF, r.SF), [&] {
      return Hex(x) + " -> hardware " + Hex(hb) + " " + Flags(r.HF) + ", software " + Hex(sb) + " " + Flags(r.SF);
    });
  }
  EXPECT_EQ(tally.Mismatches(), 0u);
}

// Operands around the whole numbers: halves, the 64-bit range's ends.
hw::Extended NearWhole(Operands& operands) {
  if (operands.OneIn(4)) return operands.Any();
  const bool negative = operands.OneIn(2);
  const int e = operands.Int(-3, 66);
  std::uint64_t s = operands.Significand();
  if (operands.OneIn(2) && e >= 0 && e < 63) {
    // A tie: the bit just below the units set, nothing under it.
    const int fractionBits = 63 - e;
    s = (s & ~(~std::uint64_t{0} >> (64 - fractionBits))) | (std::uint64_t{1} << (fractionBits - 1));
  }
  if (operands.OneIn(8)) s = (std::uint64_t{1} << 63) + static_cast<std::uint64_t>(operands.Int(0, 2));
  if (operands.OneIn(8)) s = ~std::uint64_t{0} - static_cast<std::uint64_t>(operands.Int(0, 2));
  return operands.Make(negative, 16383 + e, s);
}

TEST_F(Differential, RoundToWhole) {
  Operands operands(kSeed + 9);
  Tally tally("round whole");
  for (std::uint64_t i = 0; i < kCount; ++i) {
    const hw::Extended x = NearWhole(operands);
    const auto r = RunBoth([&] { return hw::RoundToWhole(x); }, [&] { return sw::RoundToWhole(ToSoft(x)); });
    tally.Check(SameOutcome(r), [&] { return Hex(x) + " -> " + Outcome(r); });
  }
  EXPECT_EQ(tally.Mismatches(), 0u);
}

TEST_F(Differential, RoundToInt64) {
  Operands operands(kSeed + 10);
  Tally tally("round int64");
  for (std::uint64_t i = 0; i < kCount; ++i) {
    const hw::Extended x = NearWhole(operands);
    const auto r = RunBoth([&] { return hw::RoundToInt64(x); }, [&] { return sw::RoundToInt64(ToSoft(x)); });
    tally.Check(r.H == r.S && SameFlags(r.HF, r.SF), [&] {
      return Hex(x) + " -> hardware " + std::to_string(r.H) + " " + Flags(r.HF) + ", software " + std::to_string(r.S) +
             " " + Flags(r.SF);
    });
  }
  EXPECT_EQ(tally.Mismatches(), 0u);
}

// Finite extended numbers of one sign in order, as integers: adjacent numbers
// differ by one. Exponent field f ≥ 1 holds 2^63 numbers from 2^63·f on;
// the denormals lie below.
__extension__ using Int128 = __int128;  // the compiler's own type, an extension of the language

Int128 Ordinal(std::uint16_t se, std::uint64_t s) {
  const int field = se & 0x7FFF;
  if (field == 0) return s;
  return (static_cast<Int128>(field) << 63) + static_cast<Int128>(s - (std::uint64_t{1} << 63));
}

#ifdef KESSOR_HAVE_QUADMATH
struct CorrectlyRounded {
  bool Decided;
  hw::Extended Value;
};

// ln2Extended × log2 x rounded to extended, from quadruple precision, for a
// finite positive x. With x = 2^k × m, m in [0.75, 1.5), the exact value is
// hi + lo with hi = k × ln2Extended (exact in 113 bits) and lo = ln m × ratio
// (within about 2^-110 of itself). Which side of each halfway point next to
// the candidate it lies on is decided exactly, unless it is closer to that
// point than lo's error.
CorrectlyRounded CorrectlyRoundedLn(ExtendedBits xb) {
  int field = xb.SignExponent & 0x7FFF;
  std::uint64_t s = xb.Significand;
  int e = field - 16383;
  if (field == 0) {
    const int shift = std::countl_zero(s);
    s <<= shift;
    e = 1 - 16383 - shift;
  }
  const bool upper = (s >> 62 & 1) != 0;
  const int k = e + (upper ? 1 : 0);
  const __float128 m = ldexpq(static_cast<__float128>(s), upper ? -64 : -63);
  const __float128 ln2Extended = ldexpq(static_cast<__float128>(0xB17217F7D1CF79ACull), -64);
  const __float128 hi = ln2Extended * k;
  const __float128 lo = log1pq(m - 1) * (ln2Extended / logq(2));
  if (lo == 0) return {true, {static_cast<long double>(hi)}};
  const long double candidate = static_cast<long double>(hi + lo);
  long double result = candidate;
  for (const long double neighbour : {std::nextafter(candidate, -HUGE_VALL), std::nextafter(candidate, HUGE_VALL)}) {
    const __float128 halfway = (static_cast<__float128>(candidate) + neighbour) / 2;  // exact
    const __float128 side = (hi - halfway) + lo;  // hi − halfway is exact
    if (fabsq(side) <= fabsq(lo) * ldexpq(1, -100)) return {false, {}};
    if ((side > 0) == (neighbour > candidate)) result = neighbour;
  }
  return {true, {result}};
}
#endif

TEST_F(Differential, LnWithinOneUnitOfTheHardware) {
  Operands operands(kSeed + 11);
  Tally tally("ln");
  std::uint64_t finite = 0, identical = 0;
#ifdef KESSOR_HAVE_QUADMATH
  Tally rounding("ln rounding");
  std::uint64_t undecided = 0;
#endif
  for (std::uint64_t i = 0; i < kCount; ++i) {
    hw::Extended x;
    switch (operands.Int(0, 7)) {
      case 0: x = operands.Any(); break;
      case 1:  // next to 1, from both sides
        x = operands.OneIn(2) ? operands.Make(false, 0x3FFF, (std::uint64_t{1} << 63) + (operands.Bits() >> operands.Int(1, 63)))
                              : operands.Make(false, 0x3FFE, ~std::uint64_t{0} - (operands.Bits() >> operands.Int(1, 63)));
        break;
      case 2: x = operands.Make(false, operands.Int(1, 0x7FFE), std::uint64_t{1} << 63); break;  // powers of two
      default: x = hw::Abs(operands.Any());
    }
    const auto r = RunBoth([&] { return hw::Ln(x); }, [&] { return sw::Ln(ToSoft(x)); });
    const ExtendedBits hb = hw::ToBits(r.H);
    const ExtendedBits sb = sw::ToBits(r.S);
    const bool hFinite = (hb.SignExponent & 0x7FFF) != 0x7FFF;
    bool same;
    if (!hFinite || (hb.SignExponent & 0x7FFF) == 0) {
      same = SameBits(r.H, r.S);
    } else {
      ++finite;
      identical += SameBits(r.H, r.S);
      const Int128 distance = Ordinal(hb.SignExponent, hb.Significand) - Ordinal(sb.SignExponent, sb.Significand);
      same = hb.SignExponent >> 15 == sb.SignExponent >> 15 && distance >= -1 && distance <= 1;
    }
    tally.Check(same && SameFlags(r.HF, r.SF), [&] {
      return Hex(x) + " -> hardware " + Hex(r.H) + " " + Flags(r.HF) + ", software " + Hex(r.S) + " " + Flags(r.SF);
    });
#ifdef KESSOR_HAVE_QUADMATH
    if (hFinite && (hb.SignExponent & 0x7FFF) != 0 && !(hw::ToBits(x).SignExponent & 0x8000)) {
      const CorrectlyRounded want = CorrectlyRoundedLn(hw::ToBits(x));
      if (!want.Decided) {
        ++undecided;
      } else {
        rounding.Check(SameBits(want.Value, r.S),
                       [&] { return Hex(x) + " -> correctly rounded " + Hex(want.Value) + ", software " + Hex(r.S); });
      }
    }
#endif
  }
  std::printf("differential ln: %llu finite results, %llu identical to the hardware's, the others one unit apart\n",
              static_cast<unsigned long long>(finite), static_cast<unsigned long long>(identical));
#ifdef KESSOR_HAVE_QUADMATH
  std::printf("differential ln: %llu results too close to a halfway point for quadruple precision\n",
              static_cast<unsigned long long>(undecided));
  EXPECT_EQ(rounding.Mismatches(), 0u);
#endif
  EXPECT_EQ(tally.Mismatches(), 0u);
}

}  // namespace
}  // namespace kessor
