// SPDX-License-Identifier: MIT
// The decimal mark given to kessor-calc --mark: one character, as the
// window's rule has it, and one that no reading could take for a part of
// the number or for nothing at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kessor::cli {

// `text` as the decimal mark, or nothing when it is not one character of
// UTF-8, or is one the reading takes before the mark or that shows nothing
// of its own: a digit 0–9, "+", "-", "E" or "e", a blank or any other
// white space, a control character, a combining mark, a character of no
// width (U+200B–U+200F, U+2060–U+2064, U+FEFF) or a variation selector. The
// locale's own mark is not checked so: the window takes it as it comes.
std::optional<std::string> MarkFromOption(std::string_view text);

}  // namespace kessor::cli
