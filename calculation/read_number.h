// Reading a typed text as a number.
//
// Accepted: optional leading spaces, an optional sign, digits with at most one
// decimal mark among or after them (at least one digit or the mark), an
// optional exponent ("E" or "e", an optional sign, digits), optional trailing
// spaces. Only the space character counts as a blank. Nothing else is taken:
// no tabs, thousands separators, hexadecimal forms or words.
#pragma once

#include <optional>
#include <string_view>

#include "calculation/extended.h"
#include "calculation/result.h"

namespace kessor {
inline namespace KESSOR_FORMAT_NAMESPACE {

// The number `text` stands for, or an EConvertError whose message holds the
// whole text as given. Leaves the caller's floating-point state as it was.
Result<Extended> ReadNumber(std::string_view text, char decimalMark);

}  // namespace KESSOR_FORMAT_NAMESPACE
}  // namespace kessor
