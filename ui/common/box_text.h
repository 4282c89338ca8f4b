// SPDX-License-Identifier: MIT
// What an error box shows of its text: the text whole, wrapped, whenever it
// fits on the screen, else its start and its end around " … "; and the
// wrapping into lines, for a window system that does not wrap inside a long
// run of characters itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/common/geometry.h"

namespace kessor {

// How a window system lays out a box's text: in lines `room.Width` pixels
// wide, broken at blanks where it can and anywhere inside a run too long for
// a line, placed one below the other.
class BoxTextLayout {
 public:
  virtual ~BoxTextLayout() = default;
  // Where the lines that end within `room.Height` end in `text`, or npos
  // when all of the text fits.
  virtual std::size_t EndOfWhatFits(std::u16string_view text, Size room) const = 0;
};

// How wide an error box's text may be on a screen whose free area is
// `workWidth` pixels wide: half of it, or `leastWidth` where half is less,
// but never so wide that the box, with `besideText` pixels of icon, margins
// and frame beside its text, outgrows the free area; at least one pixel.
int WidestBoxText(int workWidth, int leastWidth, int besideText);

// A text longer than this counts as one that cannot fit, unmeasured.
inline constexpr std::size_t kMostMeasured = 200'000;

// What the box shows of `report`: the report itself whenever it fits into
// `room` wrapped. Only a report that cannot fit even so is shortened for
// display: its start and its end, each taking at most half the room, with
// " … " between them. Cuts never fall inside a surrogate pair or before a
// combining mark.
std::u16string ShownInBox(std::u16string_view report, const BoxTextLayout& layout, Size room);

// Whether a text may be cut before its character i: not inside a surrogate
// pair, not before a combining mark (the blocks of combining marks, the
// variation selectors and the zero-width joiner).
bool MayCutBefore(std::u16string_view text, std::size_t i);

// A line of a wrapped text: its characters from Start to End; the blanks it
// was broken at are not part of it.
struct TextLine {
  std::size_t Start, End;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

// `text` broken into lines no wider than `width`, where ends[i] is how far
// the text's first i + 1 characters reach on one line: at the last blank of
// a line where it has one, else after the last character that fits (at
// least one character a line, never inside a surrogate pair or before a
// combining mark). A line break character ends a line.
std::vector<TextLine> WrapLines(std::u16string_view text, const std::vector<int>& ends, int width);

}  // namespace kessor
