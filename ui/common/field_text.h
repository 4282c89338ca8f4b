// SPDX-License-Identifier: MIT
// What a single-line field takes of a text that arrives all at once (a
// paste): where the pasted text ends, and how long a field's text may grow.
// The rules of every window, whatever its toolkit.
#pragma once

#include <cstddef>
#include <string_view>

namespace kessor {

// The longest text a field holds, in the window system's text units (UTF-16
// code units). A number's text is never longer than a few thousand
// characters; at this length a keystroke still answers at once, while a
// field of megabytes takes seconds a keystroke and gigabytes of memory.
inline constexpr std::size_t kFieldTextLimit = 131'072;

// A single-line field holds one line: a pasted text ends before its first
// line break (CR or LF) or NUL. Gives the length of what the field takes.
template <typename Char>
constexpr std::size_t PastedTextEnd(std::basic_string_view<Char> text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == Char('\n') || text[i] == Char('\r') || text[i] == Char(0)) return i;
  }
  return text.size();
}

// Whether a field of `length` units, `replaced` of them selected, stays within
// kFieldTextLimit when `inserted` units take the place of its selection. A text
// that would pass the limit is refused whole, never cut: a cut could change
// the number it reads as.
constexpr bool StaysWithinLimit(std::size_t length, std::size_t replaced, std::size_t inserted) {
  return replaced <= length && inserted <= kFieldTextLimit && length - replaced <= kFieldTextLimit - inserted;
}

}  // namespace kessor
