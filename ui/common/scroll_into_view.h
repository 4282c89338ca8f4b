// SPDX-License-Identifier: MIT
// Scrolling a control into view when it receives the focus.
#pragma once

namespace kessor {

// The scroll position, along one axis, that shows the span [start, start +
// length) in a view `viewLength` long now scrolled to `position`, moving as
// little as possible. A span longer than the view is aligned at its start.
constexpr int PositionToShow(int position, int viewLength, int start, int length) {
  if (start < position) return start;
  if (start + length > position + viewLength) return length > viewLength ? start : start + length - viewLength;
  return position;
}

}  // namespace kessor
