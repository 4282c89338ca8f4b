// The 80-bit extended floating-point format (64-bit significand, 15-bit
// exponent with bias 16383) in which the calculation does all its arithmetic.
//
// Everything the algorithms need of the format is declared here and nowhere
// else: the type `Extended`, its four rounded operations, the conversions to
// and from doubles and 64-bit integers, the natural logarithm, the status
// flags, and the guard that gives each calculation a known floating-point
// mode. Today the x86 floating-point unit provides all of it; another
// implementation of the same names can take its place without touching the
// algorithms.
#pragma once

#include "calculation/extended_x87.h"
