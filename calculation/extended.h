// SPDX-License-Identifier: MIT
// The 80-bit extended floating-point format (64-bit significand, 15-bit
// exponent with bias 16383) in which the calculation does all its arithmetic.
//
// Everything the algorithms need of the format is reached through here: the
// type `Extended`, its four rounded operations, the conversions to and from
// doubles, 64-bit integers and the stored fields, the natural logarithm, the
// status flags, and the guard that gives each calculation a known
// floating-point mode. Two implementations provide the same names, each in its
// own namespace: the x86 floating-point unit (kessor::x87, extended_x87.h) and
// integers alone (kessor::soft, extended_soft.h). This header makes one of
// them the calculation's; what both share, the stored fields and the queries
// on them, is in extended_format.h. The algorithms are the same with either.
#pragma once

#include "calculation/extended_format.h"

// The hardware format where the x86 floating-point unit and a compiler that
// reaches it exist, unless the build asks for the software one
// (KESSOR_SOFT_EXTENDED, set by the CMake option of the same name); the
// software format everywhere else. KESSOR_EXTENDED_IS_SOFTWARE tells which.
//
// Everything of the calculation built on the format lives in an inline
// namespace named after it, KESSOR_FORMAT_NAMESPACE (kessor::with_x87_extended
// or kessor::with_soft_extended): its callers name it kessor::ReadNumber and so
// on as ever, but code compiled for one format finds none of the functions of
// the calculation built for the other, and fails to link, instead of handing
// them numbers of the other layout.
#if (defined(KESSOR_SOFT_EXTENDED) && KESSOR_SOFT_EXTENDED) || \
    !((defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__))
#define KESSOR_EXTENDED_IS_SOFTWARE 1
#define KESSOR_FORMAT_NAMESPACE with_soft_extended
#include "calculation/extended_soft.h"
namespace kessor {
using namespace soft;
}  // namespace kessor
#else
#define KESSOR_EXTENDED_IS_SOFTWARE 0
#define KESSOR_FORMAT_NAMESPACE with_x87_extended
#include "calculation/extended_x87.h"
namespace kessor {
using namespace x87;
}  // namespace kessor
#endif
