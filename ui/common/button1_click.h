// SPDX-License-Identifier: MIT
// The click handler of Calculate, the same in every window program, over
// what it needs of the window: the texts of its fields.
#pragma once

#include <string>
#include <string_view>

#include "ui/common/control_table.h"

namespace kessor {

// The window's edit fields, named by their rows of the control table, with
// their texts in UTF-8.
class TFormFields {
 public:
  virtual std::string Text(const Control& field) const = 0;
  // Shows `text` in the field from its first character, as a text set from
  // outside is shown, whatever its length.
  virtual void SetText(const Control& field, std::string_view text) = 0;

 protected:
  ~TFormFields() = default;
};

// Runs the calculation on the texts of the inputs' fields (Edit1 to Edit4)
// with the current DecimalMark and writes the gap into Edit6, then the
// capacitance into Edit5. A failure leaves the handler as an ECalcFailure,
// after whatever was written before it.
void Button1Click(TFormFields& form);

}  // namespace kessor
