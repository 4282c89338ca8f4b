// SPDX-License-Identifier: MIT
#include "ui/common/failure_report.h"

#include <string_view>

#include "calculation/floating_point_mode.h"
#include "ui/common/calc_failure_exception.h"
#include "ui/common/report_text.h"

namespace kessor {

TFailureReport FailureReport(const std::exception_ptr& failure) noexcept {
  SetFloatingPointMode();
  TFailureReport report;
  try {
    try {
      std::rethrow_exception(failure);
    } catch (const ECalcFailure& calculation) {
      report.Kind = FailureKindName(calculation.Failure().Kind);
      report.Message = calculation.Failure().Message;
    } catch (const std::exception& other) {
      report.Kind = "Exception";
      report.Message = other.what();
    } catch (...) {
      report.Kind = "Unknown";
      report.Message = "Unknown failure";
    }
    report.Text = ReportText(std::string_view(report.Message));
  } catch (...) {
    // Out of memory while the report is made: the box says what it can.
    report.Text = report.Message;
  }
  return report;
}

}  // namespace kessor
