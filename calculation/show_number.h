// SPDX-License-Identifier: MIT
// Showing a number as text: the general format with 15 significant digits.
//
// Fixed notation for magnitudes from 0.0001 up to below 10^15 ("2.286",
// "1000", "0.0001"), scientific notation otherwise ("1E-5", "1.5E20",
// "4.99999999997031E-6"): no "+" and no leading zeros in the exponent, no
// trailing zeros in the digits.
#pragma once

#include <string>
#include <string_view>

#include "calculation/extended.h"

namespace kessor {
inline namespace KESSOR_FORMAT_NAMESPACE {

// Never fails. Zeros and denormals show as "0". Infinities and NaNs, which no
// calculation produces, show as "INF", "-INF" and "NAN"; so do the patterns
// the processor does not treat as numbers (an exponent but no integer bit).
// Leaves the caller's floating-point state as it was.
std::string ShowNumber(Extended x, std::string_view decimalMark);

}  // namespace KESSOR_FORMAT_NAMESPACE
}  // namespace kessor
