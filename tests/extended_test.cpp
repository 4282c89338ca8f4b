// SPDX-License-Identifier: MIT
// The extended format's operations, flags and floating-point guard.
#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "calculation/capacitor.h"
#include "calculation/extended.h"
#include "hex.h"
#include "fp_state.h"

namespace kessor {
namespace {

#if !KESSOR_EXTENDED_IS_SOFTWARE
// Operands built at run time from a seed, so nothing is folded at compile time.
// (The software format is held to the hardware by the differential test.)
TEST(Extended, OperationsRoundLikeTheHardware) {
  std::mt19937_64 random(1);
  for (int i = 0; i < 20000; ++i) {
    ExtendedBits ab{static_cast<std::uint16_t>(16383 - 40 + random() % 80), random() | 1ull << 63};
    ExtendedBits bb{static_cast<std::uint16_t>((random() & 0x8000) | (16383 - 40 + random() % 80)), random() | 1ull << 63};
    const Extended a = FromBits(ab), b = FromBits(bb);
    const long double x = ToLongDouble(a), y = ToLongDouble(b);
    EXPECT_EQ(ToLongDouble(a + b), x + y);
    EXPECT_EQ(ToLongDouble(a - b), x - y);  // a wrong operand order shows here
    EXPECT_EQ(ToLongDouble(a * b), x * y);
    EXPECT_EQ(ToLongDouble(a / b), x / y);
  }
}
#endif

TEST(Extended, RoundingIsToNearestEven) {
  FpEnvironmentGuard guard;
  EXPECT_EQ(RoundToInt64(FromDouble(2.5)), 2);
  EXPECT_EQ(RoundToInt64(FromDouble(3.5)), 4);
  EXPECT_EQ(RoundToInt64(FromDouble(-2.5)), -2);
  EXPECT_EQ(Hex(RoundToWhole(FromDouble(0.5))), Hex(FromInt64(0)));
  // 1 + 2^-64 lies halfway between 1 and the next extended number: ties to even.
  const Extended tiny = FromBits({16383 - 64, 1ull << 63});
  EXPECT_EQ(Hex(FromInt64(1) + tiny), Hex(FromInt64(1)));
}

struct FlagCase {
  const char* Name;
  Extended (*Operation)();
  bool Invalid, ZeroDivide, Overflow;
};

const FlagCase kFlagCases[] = {
    {"one over zero", [] { return FromInt64(1) / FromInt64(0); }, false, true, false},
    {"zero over zero", [] { return FromInt64(0) / FromInt64(0); }, true, false, false},
    {"log of zero", [] { return Ln(FromInt64(0)); }, false, true, false},
    {"log of negative zero", [] { return Ln(-FromInt64(0)); }, false, true, false},
    {"log of a negative number", [] { return Ln(FromInt64(-3)); }, true, false, false},
    {"double overflow", [] { return FromDouble(ToDouble(FromDouble(1e308) * FromInt64(10))); }, false, false, true},
    {"64-bit range", [] { return FromInt64(RoundToInt64(FromDouble(9.3e18))); }, true, false, false},
    {"an ordinary division", [] { return FromInt64(1) / FromInt64(3); }, false, false, false},
    {"a double underflow", [] { return FromDouble(ToDouble(FromDouble(1e-300) / FromDouble(1e300))); }, false, false, false},
};

TEST(Extended, FlagsNameTheFailingOperation) {
  for (const FlagCase& c : kFlagCases) {
    FpEnvironmentGuard guard;
    (void)c.Operation();
    const FpFlags flags = ReadFpFlags();
    EXPECT_EQ(flags.Invalid, c.Invalid) << c.Name;
    EXPECT_EQ(flags.ZeroDivide, c.ZeroDivide) << c.Name;
    EXPECT_EQ(flags.Overflow, c.Overflow) << c.Name;
  }
}

TEST(Extended, LnIsWithinOneUnitOfTheTrueLogarithm) {
  FpEnvironmentGuard guard;
  EXPECT_EQ(Hex(Ln(FromInt64(1))), Hex(FromInt64(0)));
  for (double q : {1.36, 0.5, 2.0, 1e300, 1e-300, 1.0000001}) {
    const long double got = ToLongDouble(Ln(FromDouble(q))), want = std::log(static_cast<long double>(q));
    EXPECT_LE(std::fabs(got - want), std::fabs(want) * 0x1p-63L) << q;
  }
}

#if !KESSOR_EXTENDED_IS_SOFTWARE
// A saved environment comes back whatever changed since, whether its control
// words are the guard's own or not, and whether its flags were clear or not.
TEST(FpEnvironment, RestorePutsBackWhatOthersChanged) {
  struct Setting {
    std::uint16_t Control;
    std::uint32_t Mxcsr;
    int Flags;
  };
  const Setting settings[] = {
      {0x037F, 0x1F80, 0},                          // the guard's own, no flag
      {0x037F, 0x1F80, FE_INEXACT},
      {0x027F & ~0x0004, 0x1F80 | 0x6000, 0},       // 53 bits, a trap unmasked; SSE toward zero
      {0x0F7F, 0x1F80 & ~0x0200, FE_INEXACT | FE_UNDERFLOW},  // toward zero; SSE division trap unmasked
  };
  auto apply = [](const Setting& s) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(s.Flags);
    SetX87ControlWord(s.Control);
    asm volatile("ldmxcsr %0" ::"m"(s.Mxcsr) : "memory");
  };
  for (const Setting& saved : settings) {
    for (const Setting& changed : settings) {
      FpStateScope scope;
      apply(saved);
      const FpState before = CaptureFpState();
      const FpEnvironment environment = FpEnvironment::Capture();
      apply(changed);
      environment.Restore();
      EXPECT_EQ(CaptureFpState(), before) << std::hex << saved.Control << " after " << changed.Control;
    }
  }
}
#endif

}  // namespace
}  // namespace kessor
