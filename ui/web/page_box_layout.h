// SPDX-License-Identifier: MIT
// How the page's error box lays out its text: the widths of the characters
// in the box's font, measured by the page, broken into lines by the shared
// wrapping rule.
#pragma once

#include "ui/common/box_text.h"

namespace kessor {

class PageBoxLayout final : public BoxTextLayout {
 public:
  std::size_t EndOfWhatFits(std::u16string_view text, Size room) const override;
};

}  // namespace kessor
