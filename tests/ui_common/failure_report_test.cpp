// SPDX-License-Identifier: MIT
// The report of whatever leaves an event handler: kind, message and the
// box's text, the floating-point state afterwards, and that no exception is
// in flight once the report is there.
#include "ui/common/failure_report.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <stdexcept>

#include "calculation/failure.h"
#include "ui/common/calc_failure_exception.h"

namespace {

struct Stray {};

struct ReportCase {
  const char* Name;
  std::function<void()> Throw;
  const char* Kind;
  const char* Message;
  const char* Text;
};

const ReportCase kReportCases[] = {
    {"CalculationFailure",
     [] { throw kessor::ECalcFailure(kessor::FloatingPointFailure(kessor::FloatingPointKind::EZeroDivide)); },
     "EZeroDivide", "Floating point division by zero", "Floating point division by zero."},
    {"RejectedText", [] { throw kessor::ECalcFailure(kessor::ConvertFailure("\xC3\xA4")); }, "EConvertError",
     "'\xC3\xA4' is not a valid floating point value", "'\xC3\xA4' is not a valid floating point value."},
    {"StandardException", [] { throw std::runtime_error("bad thing"); }, "Exception", "bad thing", "bad thing."},
    {"AnInt", [] { throw 42; }, "Unknown", "Unknown failure", "Unknown failure."},
    {"AClassOfNoHierarchy", [] { throw Stray{}; }, "Unknown", "Unknown failure", "Unknown failure."},
};

class FailureReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(FailureReport, GivesKindMessageAndTextAfterTheCatch) {
  const ReportCase& c = GetParam();
  std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  const std::optional<kessor::TFailureReport> report = kessor::RunReporting(c.Throw);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->Kind, c.Kind);
  EXPECT_EQ(report->Message, c.Message);
  EXPECT_EQ(report->Text, c.Text);
  EXPECT_EQ(std::current_exception(), nullptr);  // nothing in flight while a box would show it
  // The floating-point mode is set again: no flag of the failed step is left.
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailureReport, ::testing::ValuesIn(kReportCases),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST(RunReporting, GivesNothingWhenTheHandlerSucceeds) {
  int runs = 0;
  EXPECT_EQ(kessor::RunReporting([&] { ++runs; }), std::nullopt);
  EXPECT_EQ(runs, 1);
}

}  // namespace
