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

// The number `text` stands for, or an EConvertError whose message holds the
// whole text as given. Leaves the caller's floating-point state as it was.
TResult<Extended> ReadNumber(std::string_view text, char DecimalMark);

// The same without the message and under the caller's floating-point mode:
// for the calculation, which has set that mode already. Leaves the failing
// flags (invalid operation, division by zero, overflow) clear; the others it
// may leave raised.
std::optional<Extended> ReadNumberRaw(std::string_view text, char DecimalMark);

// The value by the reading's own steps, under the caller's floating-point
// mode, with the status flags neither cleared nor read: nothing only for a
// text of the wrong form. A value whose reading overflowed or was invalid,
// which ReadNumberRaw rejects, comes back with its flag raised, for a caller
// that looks at the flags later anyway.
std::optional<Extended> ReadNumberUnchecked(std::string_view text, char DecimalMark);

// ReadNumberRaw always by the floating-point steps, never in integer
// arithmetic: what the integer reading is checked against.
std::optional<Extended> ReadNumberStepByStep(std::string_view text, char DecimalMark);

}  // namespace kessor
