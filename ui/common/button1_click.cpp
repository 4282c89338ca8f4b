// SPDX-License-Identifier: MIT
#include "ui/common/button1_click.h"

#include "calculation/capacitor.h"
#include "ui/common/calc_failure_exception.h"
#include "ui/common/decimal_mark.h"

namespace kessor {
namespace {

constexpr const Control& Field(std::string_view name) { return *ControlNamed(name); }

}  // namespace

void Button1Click(TFormFields& form) {
  static constexpr const Control& Edit1 = Field("Edit1");
  static constexpr const Control& Edit2 = Field("Edit2");
  static constexpr const Control& Edit3 = Field("Edit3");
  static constexpr const Control& Edit4 = Field("Edit4");
  static constexpr const Control& Edit5 = Field("Edit5");
  static constexpr const Control& Edit6 = Field("Edit6");
  const TCapacitorInputs inputs{form.Text(Edit1), form.Text(Edit2), form.Text(Edit3), form.Text(Edit4)};
  const TCapacitorOutputs outputs = CalculateCapacitor(inputs, DecimalMark);
  if (outputs.Gap) form.SetText(Edit6, *outputs.Gap);
  if (outputs.Capacitance) form.SetText(Edit5, *outputs.Capacitance);
  if (outputs.Failure) throw ECalcFailure(*outputs.Failure);
}

}  // namespace kessor
