// The floating-point mode the program runs in.
#pragma once

namespace kessor {

// Rounding to nearest, the x87 unit at its full 64-bit significand, no flushing
// of denormals to zero, every exception flag cleared, and every exception
// masked. Invalid operations, divisions by zero and overflows are failures of
// the calculation, but the calculation finds them itself from the flags, under
// a mode it sets and restores around each run; no hardware trap is ever
// unmasked, so nothing else in the process (the toolkit's own arithmetic
// included) can be stopped by one.
void SetFloatingPointMode();

}  // namespace kessor
