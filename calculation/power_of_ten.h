// SPDX-License-Identifier: MIT
// Scaling an extended number by a power of ten, as both number conversions do it.
#pragma once

#include <cstdint>

#include "calculation/extended.h"

namespace kessor {
inline namespace KESSOR_FORMAT_NAMESPACE {

// x × 10^p in extended, under the calculation's own floating-point mode; the
// caller's floating-point state is left as it was. With
// |p| = r + 32k + 512m (r < 32, k < 16, m < 10), x is multiplied (p > 0) or
// divided (p < 0) by the tabled 10^r, then by 10^(32k) when k is not 0, then
// by 10^(512m) when m is not 0, each step rounded to extended. A p of -5120
// or below gives a zero of x's sign; a p of 5120 or more first multiplies by
// 10^4608 until what is left is below 5120.
Extended ScalePowerOfTen(Extended x, std::int64_t p);

}  // namespace KESSOR_FORMAT_NAMESPACE
}  // namespace kessor
