// SPDX-License-Identifier: MIT
#include "ui/common/button1_click.h"

#include "calculation/capacitor.h"
#include "ui/common/calc_failure_exception.h"
#include "ui/common/decimal_mark.h"
#include "ui/common/inputs.h"

namespace kessor {
namespace {

constexpr const Control& Field(std::string_view name) { return *ControlNamed(name); }

}  // namespace

void Button1Click(TFormFields& form) {
  static constexpr const Control& Edit5 = Field("Edit5");
  static constexpr const Control& Edit6 = Field("Edit6");
  TCapacitorInputs inputs;
  for (const Input& input : kInputs) inputs.*input.Member = form.Text(Field(input.Field));
  const TCapacitorOutputs outputs = CalculateCapacitor(inputs, DecimalMark);
  if (outputs.Gap) form.SetText(Edit6, *outputs.Gap);
  if (outputs.Capacitance) form.SetText(Edit5, *outputs.Capacitance);
  if (outputs.Failure) throw ECalcFailure(*outputs.Failure);
}

}  // namespace kessor
