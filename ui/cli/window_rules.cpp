// SPDX-License-Identifier: MIT
#include "ui/cli/window_rules.h"

#include "ui/common/decimal_mark.h"
#include "ui/common/report_text.h"
#include "ui/posix/decimal_mark.h"

namespace kessor::cli {

std::string LocaleDecimalMark() {
  ReadDecimalMark();
  return DecimalMark;
}

std::optional<std::string> ChosenDecimalMark(std::string_view text) {
  const std::string mark = DecimalMarkFrom(text);
  if (mark != text) return std::nullopt;
  return mark;
}

TCapacitorOutputs Calculate(const TCapacitorInputs& inputs, std::string_view decimalMark) {
  return CalculateCapacitor(inputs, decimalMark);
}

std::string BoxText(const TCalcFailure& failure) { return ReportText(failure.Message); }

}  // namespace kessor::cli
