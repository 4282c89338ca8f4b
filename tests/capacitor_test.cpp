// SPDX-License-Identifier: MIT
// The calculation as a whole: the rounding to thousandths, and the
// floating-point state it leaves, whether it succeeds or fails.
#include <cfenv>
#include <cmath>
#include <limits>
#include <type_traits>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/capacitor.h"
#include "calculation/extended.h"
#include "fp_state.h"
#include "reference_model.h"

namespace kessor {
namespace {

// A floating-point failure is made only from the three floating-point kinds:
// a text's failure kind cannot be handed in and turned into another.
static_assert(std::is_invocable_v<decltype(&FloatingPointFailure), FloatingPointKind>);
static_assert(!std::is_invocable_v<decltype(&FloatingPointFailure), FailureKind>);

TEST(FloatingPointFailure, EachKindHasItsFixedMessage) {
  const struct {
    FloatingPointKind Kind;
    TCalcFailure Failure;
  } cases[] = {
      {FloatingPointKind::EZeroDivide, {FailureKind::EZeroDivide, "Floating point division by zero"}},
      {FloatingPointKind::EInvalidOp, {FailureKind::EInvalidOp, "Invalid floating point operation"}},
      {FloatingPointKind::EOverflow, {FailureKind::EOverflow, "Floating point overflow"}},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatingPointFailure(c.Kind), c.Failure) << c.Failure.Message;
}

TEST(RoundToThousandths, RoundsToNearestThousandthWithTiesToEven) {
  struct Case {
    double In, Out;
  } cases[] = {{163.67745891669, 163.677}, {0.0005, 0.0}, {0.0015, 0.002}, {-0.0004, 0.0}, {-2.5, -2.5}, {0.0, 0.0}};
  for (const Case& c : cases) {
    const Result<double> r = RoundToThousandths(c.In);
    ASSERT_TRUE(r.Ok()) << c.In;
    EXPECT_EQ(r.Value(), c.Out) << c.In;
    if (c.Out == 0) {
      EXPECT_FALSE(std::signbit(r.Value())) << c.In;  // never -0
    }
  }
}

// One thousandth rounds to the step itself, 1 × f: the step is 1/1000
// rounded to extended and then to double, under the calculation's own mode.
TEST(RoundToThousandths, TheStepIsAThousandthRoundedTwice) {
  const Result<double> step = RoundToThousandths(0.001);
  ASSERT_TRUE(step.Ok());
  FpEnvironmentGuard guard;
  EXPECT_EQ(step.Value(), ToDouble(FromInt64(1) / FromInt64(1000)));
}

TEST(RoundToThousandths, OutsideThe64BitRangeIsInvalid) {
  for (double C : {9.3e15, -9.3e15, std::numeric_limits<double>::max()}) {
    const Result<double> r = RoundToThousandths(C);
    ASSERT_FALSE(r.Ok()) << C;
    EXPECT_EQ(r.Failure(), (TCalcFailure{FailureKind::EInvalidOp, "Invalid floating point operation"}));
  }
  EXPECT_TRUE(RoundToThousandths(9.2e15).Ok());
}

TEST(CalculateCapacitor, AFailureAfterTheGapKeepsTheGap) {
  const TCapacitorOutputs out = CalculateCapacitor({"12.7", "17.272", "", "80.1"}, ".");
  EXPECT_EQ(out.Gap, "2.286");
  EXPECT_EQ(out.Capacitance, std::nullopt);
  ASSERT_TRUE(out.Failure);
  EXPECT_EQ(out.Failure->Message, "'' is not a valid floating point value");
}

#if KESSOR_LONG_DOUBLE_IS_EXTENDED
void ExpectAsTheReference(const TCapacitorInputs& in) {
  const TCapacitorOutputs got = CalculateCapacitor(in, ".");
  const std::vector<reference::Outcome> allowed = reference::Calculate(in, ".");
  if (reference::Match(got, allowed)) return;
  const TCapacitorOutputs& want = allowed.front().Outputs;
  const std::string where = in.OuterDiameterOfInnerTube + " | " + in.InnerDiameterOfOuterTube + " | " + in.Length +
                            " | " + in.DielectricConstant;
  ASSERT_EQ(got.Gap, want.Gap) << where;
  ASSERT_EQ(got.Capacitance, want.Capacitance) << where;
  ASSERT_EQ(got.Failure, want.Failure) << where;
}

// Each step is looked at as soon as it is done: the run ends at the first
// that fails, with that step's failure, after what the steps before it
// showed. Inputs at every point of failure, then random ones mixing ordinary
// sizes with zeros, signs and the ends of the double range, against the
// reference model.
TEST(CalculateCapacitor, EndsAtTheFirstStepThatFails) {
  const TCapacitorInputs edges[] = {
      {"12.7", "17.272", "100", "80.1"},     {"12.7", "12.7", "100", "80.1"},     {"12.7", "12.7", "0", "80.1"},
      {"0", "17.272", "100", "80.1"},        {"12.7", "0", "100", "80.1"},        {"-12.7", "17.272", "100", "80.1"},
      {"0", "-0", "100", "80.1"},            {"1e400", "1", "1", "1"},            {"1", "1e400", "1", "1"},
      {"12.7", "17.272", "1e400", "80.1"},   {"12.7", "17.272", "100", "1e400"}, {"12.7", "17.272", "1e300", "1e300"},
      {"10", "11", "1e300", "1e10"},         {"12.7", "17.272", "1e16", "80.1"},  {"12.7", "17.272", "5e15", "80.1"},
      {"12.7", "17.272", "", "80.1"},        {"12.7", "17.272", "100", "x"},      {"abc", "17.272", "100", "80.1"},
      {"1E310", "2E310", "100", "80.1"},     {"1E-300", "1.998E-205", "100", "80.1"},
      {"12.7", "17.272", "0.000001", "80.1"}, {"1e-330", "17.272", "100", "80.1"}, {"17.272", "12.7", "100", "80.1"},
      // A step that overflows before a rejected text: the overflow is the failure.
      {"1e400", "abc", "1", "1"}, {"1", "1e400", "", "1"}, {"12.7", "17.272", "1e400", ""}, {"12.7", "17.272", "1", ""},
  };
  for (const TCapacitorInputs& in : edges) ExpectAsTheReference(in);

  std::mt19937 random(1414);
  const char* const kinds[] = {"0", "-0", "1e400", "1e-400", "1E308", "2E308", "1e-320", "", "."};
  auto number = [&]() -> std::string {
    if (random() % 8 == 0) return kinds[random() % std::size(kinds)];
    std::string t = random() % 6 == 0 ? "-" : "";
    t += std::to_string(random() % 100000);
    if (random() % 2) t.append(".").append(std::to_string(random() % 1000));
    if (random() % 3 == 0) t.append("E").append(std::to_string(int(random() % 601) - 300));
    return t;
  };
  for (int i = 0; i < 100000; ++i) ExpectAsTheReference({number(), number(), number(), number()});
}
#endif

}  // namespace
}  // namespace kessor
