// SPDX-License-Identifier: MIT
// The 128-bit helpers stop a debug build when a caller breaks their
// preconditions, instead of returning a wrong number quietly; and their
// widest product carries through every column.
#include <gtest/gtest.h>

#include "calculation/uint128.h"

namespace kessor::soft {
namespace {

// Kept from being evaluated at compile time, where a broken precondition
// would be a build error instead.
volatile int runtimeZero = 0;

int Shift(int n) { return n + runtimeZero; }

struct BrokenCall {
  const char* Name;
  void (*Call)();
};

const BrokenCall kBrokenCalls[] = {
    {"a smaller number minus a larger", [] { (void)Sub(U128{0, 1}, U128{0, static_cast<std::uint64_t>(Shift(2))}); }},
    {"a negative left shift", [] { (void)ShiftLeft(U128{0, 1}, Shift(-1)); }},
    {"a negative right shift", [] { (void)ShiftRight(U128{0, 1}, Shift(-1)); }},
    {"a negative sticky shift", [] { (void)ShiftRightSticky(U128{0, 1}, Shift(-1)); }},
    {"a divisor without its top bit", [] { (void)Divide(0, 1, std::uint64_t{1} << Shift(62)); }},
    {"a quotient beyond 64 bits", [] { (void)Divide(std::uint64_t{1} << Shift(63), 0, std::uint64_t{1} << 63); }},
};

TEST(U128Contracts, ABrokenPreconditionStopsADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out of this build";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const BrokenCall& c : kBrokenCalls) {
    EXPECT_DEATH(c.Call(), "Assertion") << c.Name;
  }
}

// The same helpers with their preconditions met, at the edges of each.
TEST(U128Contracts, CallsAtTheEdgesOfTheirPreconditionsPass) {
  EXPECT_EQ(Sub(U128{1, 0}, U128{1, 0}), (U128{0, 0}));
  EXPECT_EQ(Sub(U128{1, 0}, U128{0, 1}), (U128{0, ~std::uint64_t{0}}));
  EXPECT_EQ(ShiftLeft(U128{0, 1}, Shift(0)), (U128{0, 1}));
  EXPECT_EQ(ShiftRightSticky(U128{0, 3}, Shift(1)), (U128{0, 1}));
  const Division d = Divide(~std::uint64_t{0} - 1, ~std::uint64_t{0}, ~std::uint64_t{0});
  EXPECT_EQ(d.Quotient, ~std::uint64_t{0});
  EXPECT_EQ(d.Remainder, ~std::uint64_t{0} - 1);
}

// Products whose column sums carry into every word: the largest 128-bit
// number squared, and numbers with one bit set in each half.
TEST(U128, TheWidestProductCarriesThroughEveryWord) {
  constexpr std::uint64_t ones = ~std::uint64_t{0};
  const struct {
    U128 A, B;
    U256 Product;
  } cases[] = {
      {{ones, ones}, {ones, ones}, {{ones, ones - 1}, {0, 1}}},              // (2^128 - 1)^2 = 2^256 - 2^129 + 1
      {{1, 1}, {1, 1}, {{0, 1}, {2, 1}}},                                   // (2^64 + 1)^2 = 2^128 + 2^65 + 1
      {{std::uint64_t{1} << 63, 0}, {std::uint64_t{1} << 63, 0}, {{std::uint64_t{1} << 62, 0}, {0, 0}}},  // 2^254
      {{0, ones}, {ones, 0}, {{0, ones - 1}, {1, 0}}},                      // (2^64 - 1) · (2^128 - 2^64)
  };
  for (const auto& c : cases) {
    const U256 p = Multiply(c.A, c.B);
    EXPECT_EQ(p.Hi, c.Product.Hi);
    EXPECT_EQ(p.Lo, c.Product.Lo);
  }
}

}  // namespace
}  // namespace kessor::soft
