// SPDX-License-Identifier: MIT
// The window's edit fields as the page holds them: input elements whose ids
// are the controls' names.
#pragma once

#include <string>
#include <string_view>

#include "ui/common/button1_click.h"

namespace kessor {

class PageFields final : public TFormFields {
 public:
  std::string Text(const Control& field) const override;
  void SetText(const Control& field, std::string_view text) override;
};

}  // namespace kessor
