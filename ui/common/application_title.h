// SPDX-License-Identifier: MIT
// The program's title, taken from the name of its program file: the caption
// of every error box, and the name of its entry in the task bar.
#pragma once

#include <string>
#include <string_view>

namespace kessor {

// How a path separates its directories: "/" only, or "\" and "/" with an
// optional drive ("C:KESSOR1.EXE").
enum class PathStyle { Posix, Windows };

// Turns a text to lower case by the platform's own rule, which knows more
// letters than this code should.
using LowerCaseFunction = std::u16string (*)(std::u16string_view);

// The program file's name without its directory, cut at its first ".", with
// every character after the first in lower case and the first unchanged:
// KESSOR1.EXE gives Kessor1. The first character is kept whole even when it
// takes two code units.
std::u16string ApplicationTitleFrom(std::u16string_view programPath, PathStyle style, LowerCaseFunction toLower);

}  // namespace kessor
