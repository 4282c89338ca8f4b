// SPDX-License-Identifier: MIT
#include "ui/web/page_box_layout.h"

#include <emscripten/emscripten.h>

#include <vector>

// ends[i]: how far the first i + 1 characters of `text` reach in the box's
// font; gives the height of a line. Each character's width is measured once.
EM_JS(int, kessor_measure_box_text, (const char16_t* text, int length, int* ends), {
  return KessorPage.measureBoxText(HEAPU16.subarray(text >> 1, (text >> 1) + length), HEAP32, ends >> 2);
});

namespace kessor {

std::size_t PageBoxLayout::EndOfWhatFits(std::u16string_view text, Size room) const {
  std::vector<int> ends(text.size());
  const int lineHeight = kessor_measure_box_text(text.data(), static_cast<int>(text.size()), ends.data());
  const std::vector<TextLine> lines = WrapLines(text, ends, room.Width);
  const std::size_t fitting = lineHeight > 0 ? static_cast<std::size_t>(room.Height / lineHeight) : lines.size();
  if (lines.size() <= fitting) return std::u16string_view::npos;
  return fitting == 0 ? 0 : lines[fitting - 1].End;
}

}  // namespace kessor
