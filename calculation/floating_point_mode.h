// SPDX-License-Identifier: MIT
// The floating-point mode the calculation computes in, and the program runs
// in: the control words that set it on the x86 floating-point unit, and the
// function that makes it the mode of the calling thread.
#pragma once

#include <cstdint>

namespace kessor {

#if defined(__x86_64__) || defined(__i386__)
// x87 control word: every exception masked, 64-bit significand, rounding to
// nearest.
inline constexpr std::uint16_t kX87ControlWord = 0x037F;
// SSE control and status register: every exception masked, rounding to
// nearest, denormals kept (no flush to zero, none read as zero), flags clear.
inline constexpr std::uint32_t kSseControlWord = 0x1F80;
#endif

// Rounding to nearest, the x87 unit at its full 64-bit significand, no flushing
// of denormals to zero, every exception flag cleared, and every exception
// masked. Invalid operations, divisions by zero and overflows are failures of
// the calculation, but the calculation finds them itself from the flags, under
// a mode it sets and restores around each run; no hardware trap is ever
// unmasked, so nothing else in the process (the toolkit's own arithmetic
// included) can be stopped by one.
void SetFloatingPointMode();

}  // namespace kessor
