// SPDX-License-Identifier: MIT
// The library gives the right digits to a caller that runs before main: a
// global object's constructor in another translation unit, which may run
// before anything in the library has been initialised at run time.
#include <gtest/gtest.h>

#include "early_caller.h"

namespace kessor {
namespace {

TEST(EarlyCall, ReadsAndShowsNumbers) {
  EXPECT_EQ(EarlyCallResults().ReadShown, "12.7");
  EXPECT_EQ(EarlyCallResults().LargeReadShown, "1E4000");
}

TEST(EarlyCall, CalculatesTheStartUpInputs) {
  const TCapacitorOutputs& out = EarlyCallResults().Outputs;
  EXPECT_EQ(out.Gap, "2.286");
  EXPECT_EQ(out.Capacitance, "163.677");
  EXPECT_FALSE(out.Failure.has_value()) << out.Failure->Message;
}

}  // namespace
}  // namespace kessor
