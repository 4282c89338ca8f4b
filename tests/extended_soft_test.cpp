// SPDX-License-Identifier: MIT
// The software extended format on its own, wherever it runs: a table of
// operations whose results and flags were taken from the x86 floating-point
// unit (rounding ties, the denormal range, overflow, invalid operands, the
// choice between NaNs, the ends of the double and 64-bit ranges, logarithms
// next to halfway points), and its per-thread status flags.
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "calculation/extended_soft.h"

namespace kessor::soft {
namespace {

std::string Hex(ExtendedBits b) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04X:%016llX", b.SignExponent, static_cast<unsigned long long>(b.Significand));
  return buffer;
}
std::string Hex(Extended x) { return Hex(ToBits(x)); }

std::string Flags() {
  const FpFlags f = ReadFpFlags();
  return std::string(f.Invalid ? "I" : "") + (f.ZeroDivide ? "Z" : "") + (f.Overflow ? "O" : "");
}

struct ArithmeticCase {
  const char* Name;
  char Op;
  ExtendedBits A, B, Result;
  const char* Flags;
};

const ArithmeticCase kArithmetic[] = {
    {"1 + 2^-64: a tie, to even (down)", '+', {0x3FFF, 0x8000000000000000}, {0x3FBF, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}, ""},
    {"(1 + 2^-63) + 2^-64: a tie, to even (up)", '+', {0x3FFF, 0x8000000000000001}, {0x3FBF, 0x8000000000000000}, {0x3FFF, 0x8000000000000002}, ""},
    {"1 + just over half a unit", '+', {0x3FFF, 0x8000000000000000}, {0x3FBF, 0x8000000000000001}, {0x3FFF, 0x8000000000000001}, ""},
    {"1 - 2^-65: a tie below 1, to even (1)", '-', {0x3FFF, 0x8000000000000000}, {0x3FBE, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}, ""},
    {"1 - a tiny number far below", '-', {0x3FFF, 0x8000000000000000}, {0x3F37, 0x8000000000003039}, {0x3FFF, 0x8000000000000000}, ""},
    {"x - x is +0", '-', {0x4005, 0xC90FDAA22168C235}, {0x4005, 0xC90FDAA22168C235}, {0x0000, 0x0000000000000000}, ""},
    {"-0 + -0 is -0", '+', {0x8000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, ""},
    {"-0 - +0 is -0", '-', {0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, ""},
    {"the largest number doubled overflows", '+', {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x7FFF, 0x8000000000000000}, "O"},
    {"inf - inf is invalid", '-', {0x7FFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, "I"},
    {"two smallest normals: a denormal-range difference", '-', {0x0001, 0x8000000000000003}, {0x0001, 0x8000000000000000}, {0x0000, 0x0000000000000003}, ""},
    {"a product in the denormal range, rounded at its last place", '*', {0x0010, 0xC000000000000001}, {0x3FC0, 0xA000000000000000}, {0x0000, 0x000000000000F000}, ""},
    {"a product below half the smallest denormal is +0", '*', {0x0001, 0x8000000000000000}, {0x3F00, 0x8000000000000000}, {0x0000, 0x0000000000000000}, ""},
    {"a product just above half the smallest denormal rounds up", '*', {0x0001, 0x8000000000000001}, {0x3FBF, 0x8000000000000000}, {0x0000, 0x0000000000000001}, ""},
    {"a product at the top of the range overflows", '*', {0x7FFE, 0x8000000000000000}, {0x4000, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, "O"},
    {"0 * inf is invalid", '*', {0x0000, 0x0000000000000000}, {0xFFFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, "I"},
    {"a denormal times one stays", '*', {0x0000, 0x0000000000000123}, {0x3FFF, 0x8000000000000000}, {0x0000, 0x0000000000000123}, ""},
    {"a pseudo-denormal times one comes out normal", '*', {0x0000, 0x8000000000000001}, {0x3FFF, 0x8000000000000000}, {0x0001, 0x8000000000000001}, ""},
    {"an unnormal is invalid", '*', {0x3FFF, 0x4000000000000000}, {0x3FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, "I"},
    {"1 / 3", '/', {0x3FFF, 0x8000000000000000}, {0x4000, 0xC000000000000000}, {0x3FFD, 0xAAAAAAAAAAAAAAAB}, ""},
    {"2 / 3", '/', {0x4000, 0x8000000000000000}, {0x4000, 0xC000000000000000}, {0x3FFE, 0xAAAAAAAAAAAAAAAB}, ""},
    {"1 / 0 divides by zero", '/', {0x3FFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x7FFF, 0x8000000000000000}, "Z"},
    {"-1 / +0 is -inf", '/', {0xBFFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0xFFFF, 0x8000000000000000}, "Z"},
    {"0 / 0 is invalid", '/', {0x0000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, {0xFFFF, 0xC000000000000000}, "I"},
    {"a quotient in the denormal range", '/', {0x0002, 0xFFFFFFFFFFFFFFFF}, {0x4003, 0xA000000000000000}, {0x0000, 0x199999999999999A}, ""},
    {"a quotient that overflows", '/', {0x7FFE, 0x8000000000000000}, {0x3FFE, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, "O"},
    {"quiet NaN + signalling NaN: the quiet one", '+', {0x7FFF, 0xC000000000000005}, {0xFFFF, 0x8000000000000009}, {0x7FFF, 0xC000000000000005}, "I"},
    {"two signalling NaNs: the larger significand, quietened", '+', {0x7FFF, 0x8000000000000005}, {0xFFFF, 0x8000000000000009}, {0xFFFF, 0xC000000000000009}, "I"},
    {"equal NaN payloads: the positive one", '*', {0xFFFF, 0xC000000000000005}, {0x7FFF, 0xC000000000000005}, {0x7FFF, 0xC000000000000005}, ""},
    {"a NaN beats an invalid pair", '*', {0x7FFF, 0xC000000000000007}, {0x0000, 0x0000000000000000}, {0x7FFF, 0xC000000000000007}, ""},
};

TEST(SoftExtended, OperationsGiveTheHardwaresBitsAndFlags) {
  for (const ArithmeticCase& c : kArithmetic) {
    FpEnvironmentGuard guard;
    const Extended a = FromBits(c.A), b = FromBits(c.B);
    const Extended r = c.Op == '+' ? a + b : c.Op == '-' ? a - b : c.Op == '*' ? a * b : a / b;
    EXPECT_EQ(Hex(r), Hex(c.Result)) << c.Name;
    EXPECT_EQ(Flags(), c.Flags) << c.Name;
  }
}

struct ToDoubleCase {
  const char* Name;
  ExtendedBits X;
  std::uint64_t Result;
  const char* Flags;
};

const ToDoubleCase kToDouble[] = {
    {"2^1024 - 2^970 rounds to the largest double", {0x43FE, 0xFFFFFFFFFFFFF800}, 0x7FEFFFFFFFFFFFFF, ""},
    {"half a unit more overflows", {0x43FE, 0xFFFFFFFFFFFFFC00}, 0x7FF0000000000000, "O"},
    {"just under that stays finite", {0x43FE, 0xFFFFFFFFFFFFFBFF}, 0x7FEFFFFFFFFFFFFF, ""},
    {"a double denormal, rounded at 2^-1074", {0x3BCC, 0xA5A5A5A5A5A5A5A5}, 0x0000000000000001, ""},
    {"1.5 × 2^-1074: a tie at the denormal's last place, to even", {0x3BCD, 0xC000000000000000}, 0x0000000000000002, ""},
    {"2.5 × 2^-1074: a tie, to even", {0x3BCE, 0xA000000000000000}, 0x0000000000000002, ""},
    {"just above 2^-1074", {0x3BCD, 0x8000000000000C00}, 0x0000000000000001, ""},
    {"below half of 2^-1074 becomes +0", {0x3BCB, 0xFFFFFFFFFFFFFFFF}, 0x0000000000000000, ""},
    {"just over half of 2^-1074 becomes 2^-1074", {0x3BCC, 0x8000000000000001}, 0x0000000000000001, ""},
    {"an extended denormal becomes -0", {0x8000, 0x0000000000000001}, 0x8000000000000000, ""},
    {"a quiet NaN keeps its top payload bits", {0xFFFF, 0xC0000000000FF800}, 0xFFF80000000001FF, ""},
    {"a signalling NaN is quietened and invalid", {0x7FFF, 0x8000000000000800}, 0x7FF8000000000001, "I"},
};

TEST(SoftExtended, ToDoubleRoundsOnceAtTheDoublesLastPlace) {
  for (const ToDoubleCase& c : kToDouble) {
    FpEnvironmentGuard guard;
    const double d = ToDouble(FromBits(c.X));
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    EXPECT_EQ(bits, c.Result) << c.Name;
    EXPECT_EQ(Flags(), c.Flags) << c.Name;
  }
}

struct RoundingCase {
  const char* Name;
  ExtendedBits X;
  std::int64_t Integer;
  const char* IntegerFlags;
  ExtendedBits Whole;
  const char* WholeFlags;
};

const RoundingCase kRounding[] = {
    {"2.5 to 2", {0x4000, 0xA000000000000000}, 2LL, "", {0x4000, 0x8000000000000000}, ""},
    {"3.5 to 4", {0x4000, 0xE000000000000000}, 4LL, "", {0x4001, 0x8000000000000000}, ""},
    {"-0.5 to 0", {0xBFFE, 0x8000000000000000}, 0LL, "", {0x8000, 0x0000000000000000}, ""},
    {"2^63 - 1/2 rounds to 2^63: out of range", {0x403D, 0xFFFFFFFFFFFFFFFF}, INT64_MIN, "I", {0x403E, 0x8000000000000000}, ""},
    {"-(2^63 - 1/2) rounds to -2^63: in range", {0xC03D, 0xFFFFFFFFFFFFFFFF}, INT64_MIN, "", {0xC03E, 0x8000000000000000}, ""},
    {"-2^63 itself", {0xC03E, 0x8000000000000000}, INT64_MIN, "", {0xC03E, 0x8000000000000000}, ""},
    {"-2^63 - 1: out of range", {0xC03E, 0x8000000000000001}, INT64_MIN, "I", {0xC03E, 0x8000000000000001}, ""},
    {"2^63 - 1", {0x403D, 0xFFFFFFFFFFFFFFFE}, 9223372036854775807LL, "", {0x403D, 0xFFFFFFFFFFFFFFFE}, ""},
    {"an infinity", {0x7FFF, 0x8000000000000000}, INT64_MIN, "I", {0x7FFF, 0x8000000000000000}, ""},
    {"a quiet NaN", {0x7FFF, 0xC000000000000000}, INT64_MIN, "I", {0x7FFF, 0xC000000000000000}, ""},
    {"an extended denormal", {0x0000, 0x4000000000000000}, 0LL, "", {0x0000, 0x0000000000000000}, ""},
};

TEST(SoftExtended, RoundingToWholeNumbersAndTo64Bits) {
  for (const RoundingCase& c : kRounding) {
    FpEnvironmentGuard guard;
    EXPECT_EQ(RoundToInt64(FromBits(c.X)), c.Integer) << c.Name;
    EXPECT_EQ(Flags(), c.IntegerFlags) << c.Name;
    ClearFpFlags();
    EXPECT_EQ(Hex(RoundToWhole(FromBits(c.X))), Hex(c.Whole)) << c.Name;
    EXPECT_EQ(Flags(), c.WholeFlags) << c.Name;
  }
}

struct LnCase {
  const char* Name;
  ExtendedBits X, Result;
  const char* Flags;
};

const LnCase kLn[] = {
    {"ln 1 is +0", {0x3FFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, ""},
    {"ln 2 is the constant itself", {0x4000, 0x8000000000000000}, {0x3FFE, 0xB17217F7D1CF79AC}, ""},
    {"ln 32: five times the constant, exact", {0x4004, 0x8000000000000000}, {0x4000, 0xDDCE9DF5C6435817}, ""},
    {"ln 8: three times the constant, rounded", {0x4002, 0x8000000000000000}, {0x4000, 0x851591F9DD5B9B41}, ""},
    {"ln (1 + 2^-63)", {0x3FFF, 0x8000000000000001}, {0x3FBF, 0xFFFFFFFFFFFFFFFF}, ""},
    {"ln (1 - 2^-64)", {0x3FFE, 0xFFFFFFFFFFFFFFFF}, {0xBFBF, 0x8000000000000000}, ""},
    {"ln of just under 4: below a halfway point", {0x4000, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0xB17217F7D1CF79AB}, ""},
    {"ln 10", {0x4002, 0xA000000000000000}, {0x4000, 0x935D8DDDAAA8AC17}, ""},
    {"ln of the smallest denormal", {0x0000, 0x0000000000000001}, {0xC00C, 0xB21B38B6AA03736C}, ""},
    {"ln of the largest number", {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x400C, 0xB17217F7D1CF79AC}, ""},
    {"ln 0 divides by zero", {0x0000, 0x0000000000000000}, {0xFFFF, 0x8000000000000000}, "Z"},
    {"ln -0 divides by zero", {0x8000, 0x0000000000000000}, {0xFFFF, 0x8000000000000000}, "Z"},
    {"ln -1 is invalid", {0xBFFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, "I"},
    {"ln inf is inf", {0x7FFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, ""},
    {"ln -inf is invalid", {0xFFFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, "I"},
};

TEST(SoftExtended, LnIsTheRoundedProductOfTheHardwaresConstantAndLog2) {
  for (const LnCase& c : kLn) {
    FpEnvironmentGuard guard;
    EXPECT_EQ(Hex(Ln(FromBits(c.X))), Hex(c.Result)) << c.Name;
    EXPECT_EQ(Flags(), c.Flags) << c.Name;
  }
}

TEST(SoftExtended, ConversionsAreExact) {
  FpEnvironmentGuard guard;
  EXPECT_EQ(Hex(FromInt64(INT64_MIN)), "C03E:8000000000000000");
  EXPECT_EQ(Hex(FromInt64(-1)), "BFFF:8000000000000000");
  EXPECT_EQ(Hex(FromInt64(0)), "0000:0000000000000000");
  EXPECT_EQ(Hex(FromDouble(-0.0)), "8000:0000000000000000");
  EXPECT_EQ(Hex(FromDouble(5e-324)), "3BCD:8000000000000000");  // the smallest double denormal, normalised
  EXPECT_EQ(Hex(FromDouble(0.1)), "3FFB:CCCCCCCCCCCCD000");
  EXPECT_EQ(Flags(), "");
  std::uint64_t signalling = 0x7FF0000000000001;
  double d;
  std::memcpy(&d, &signalling, sizeof d);
  EXPECT_EQ(Hex(FromDouble(d)), "7FFF:C000000000000800");
  EXPECT_EQ(Flags(), "I");
}

// Each thread has its own flags, and a guard puts back the caller's.
TEST(SoftExtended, FlagsBelongToTheirThreadAndGuardsRestoreThem) {
  FpEnvironment saved = FpEnvironment::Capture();
  ClearFpFlags();
  (void)(FromInt64(1) / FromInt64(0));
  std::thread other([] {
    EXPECT_EQ(Flags(), "");
    (void)(FromInt64(0) / FromInt64(0));
    EXPECT_EQ(Flags(), "I");
  });
  other.join();
  EXPECT_EQ(Flags(), "Z");
  {
    FpEnvironmentGuard guard;
    EXPECT_EQ(Flags(), "");
    (void)ToDouble(FromDouble(1e308) * FromInt64(10));
    EXPECT_EQ(Flags(), "O");
  }
  EXPECT_EQ(Flags(), "Z");
  saved.Restore();
}

}  // namespace
}  // namespace kessor::soft
