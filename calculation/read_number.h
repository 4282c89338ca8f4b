// SPDX-License-Identifier: MIT
// Reading a typed text as a number.
//
// Accepted: optional leading spaces, an optional sign, digits with at most one
// decimal mark among or after them (at least one digit or the mark), an
// optional exponent ("E" or "e", an optional sign, digits), optional trailing
// spaces. Only the space character counts as a blank. Nothing else is taken:
// no tabs, thousands separators, hexadecimal forms or words.
//
// The decimal mark is one character given as its UTF-8 bytes ("." or "·"),
// texts are UTF-8; where the mark could also be read as something else (a
// blank, a sign, a digit), the earlier step of the reading takes it. An empty
// mark matches nothing.
#pragma once

#include <optional>
#include <string_view>

#include "calculation/extended.h"
#include "calculation/result.h"

namespace kessor {
inline namespace KESSOR_FORMAT_NAMESPACE {

// The number `text` stands for, or an EConvertError whose message holds the
// whole text as given. Leaves the caller's floating-point state as it was.
Result<Extended> ReadNumber(std::string_view text, std::string_view decimalMark);

}  // namespace KESSOR_FORMAT_NAMESPACE
}  // namespace kessor
