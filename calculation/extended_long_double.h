// SPDX-License-Identifier: MIT
// The extended format and long double, where long double is the x87 extended
// format itself (x86 with GCC or Clang): exact conversions both ways, by the
// stored fields, for code that computes a second answer in long double.
// KESSOR_LONG_DOUBLE_IS_EXTENDED tells whether they exist.
#pragma once

#include "calculation/extended.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define KESSOR_LONG_DOUBLE_IS_EXTENDED 1
#include "calculation/extended_x87.h"

namespace kessor {
inline namespace KESSOR_FORMAT_NAMESPACE {

inline Extended FromLongDouble(long double x) { return FromBits(x87::ToBits(x87::Extended{x})); }
inline long double ToLongDouble(Extended x) { return x87::FromBits(ToBits(x)).Value; }

}  // namespace KESSOR_FORMAT_NAMESPACE
}  // namespace kessor
#else
#define KESSOR_LONG_DOUBLE_IS_EXTENDED 0
#endif
