// SPDX-License-Identifier: MIT
// What Ctrl+C in an error box puts on the clipboard: the box's caption, its
// text and its one button between rules of dashes, the block that the
// system's own message boxes copy.
#pragma once

#include <string>
#include <string_view>

namespace kessor {

// `caption` and `text` as the block
//   ---------------------------
//   caption
//   ---------------------------
//   text
//   ---------------------------
//   OK   
//   ---------------------------
// with CR LF after every line: 27 dashes to a rule, three blanks after OK.
// Written for any character type, so that each window system gets it in its
// own (UTF-16 on Windows).
template <class Char>
std::basic_string<Char> CopiedFromBox(std::basic_string_view<Char> caption, std::basic_string_view<Char> text) {
  std::basic_string<Char> block;
  const auto add = [&block](std::string_view ascii) {
    for (char c : ascii) block.push_back(static_cast<Char>(c));
  };
  constexpr std::string_view rule = "---------------------------\r\n";
  add(rule);
  block.append(caption);
  add("\r\n");
  add(rule);
  block.append(text);
  add("\r\n");
  add(rule);
  add("OK   \r\n");
  add(rule);
  return block;
}

}  // namespace kessor
