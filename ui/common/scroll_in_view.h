// Scrolling a control into view by the least amount.
#pragma once

namespace kessor {

// The scroll position that shows the span [start, start + length) in a view
// of `viewLength` now at `position`, moving as little as possible; a span
// longer than the view is aligned at its start.
constexpr int PositionToShow(int position, int viewLength, int start, int length) {
  if (start < position) return start;
  if (start + length > position + viewLength) return length > viewLength ? start : start + length - viewLength;
  return position;
}

}  // namespace kessor
