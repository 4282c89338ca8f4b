// SPDX-License-Identifier: MIT
// Everything kessor-calc takes from the window program and the calculation,
// in one place: the decimal mark by the window's rule, the calculation run
// as Calculate runs it, and the text of the error box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calculation/capacitor.h"

namespace kessor::cli {

// The decimal mark that the window would use in this process's POSIX locale
// (LC_ALL, LC_NUMERIC, LANG), as the UTF-8 bytes of its one character.
std::string LocaleDecimalMark();

// `text` as a decimal mark, when it is one that the window can have; nothing
// when the window's rule would not keep it as it is.
std::optional<std::string> ChosenDecimalMark(std::string_view text);

// The window's Calculate on the four texts with the mark.
TCapacitorOutputs Calculate(const TCapacitorInputs& inputs, std::string_view decimalMark);

// What the error box says of the failure.
std::string BoxText(const TCalcFailure& failure);

}  // namespace kessor::cli
