// The 80-bit extended floating-point format (64-bit significand, 15-bit
// exponent with bias 16383) in which the calculation does all its arithmetic.
//
// Everything the algorithms need of the format is declared here and nowhere
// else: the type `Extended`, its four rounded operations, the conversions to
// and from doubles and 64-bit integers, the natural logarithm, the status
// flags, and the guard that gives each calculation a known floating-point
// mode. The x86 floating-point unit provides all of it (extended_x87.h), or
// a software implementation of the same names does (extended_soft.h); the
// algorithms are the same with either.
#pragma once

// The hardware format where the x86 floating-point unit and a compiler that
// reaches it exist, unless the build asks for the software one
// (KESSOR_SOFT_EXTENDED, set by the CMake option of the same name); the
// software format everywhere else. KESSOR_EXTENDED_IS_SOFTWARE tells which.
#if (defined(KESSOR_SOFT_EXTENDED) && KESSOR_SOFT_EXTENDED) || \
    !((defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__))
#define KESSOR_EXTENDED_IS_SOFTWARE 1
#include "calculation/extended_soft.h"

namespace kessor {
using soft::Extended;
using soft::ExtendedBits;
using soft::FpEnvironment;
using soft::FpEnvironmentGuard;
using soft::FpFlags;
using soft::operator+;
using soft::operator-;
using soft::operator*;
using soft::operator/;
using soft::operator==;
using soft::operator<;
using soft::operator>=;
using soft::Abs;
using soft::ClearFpFlags;
using soft::FromBits;
using soft::FromDouble;
using soft::FromInt64;
using soft::Ln;
using soft::ReadFpFlags;
using soft::RoundToInt64;
using soft::RoundToWhole;
using soft::ToBits;
using soft::ToDouble;
}  // namespace kessor
#else
#define KESSOR_EXTENDED_IS_SOFTWARE 0
#include "calculation/extended_x87.h"
#endif
