// SPDX-License-Identifier: MIT
// The mode SetFloatingPointMode leaves the thread in, read back from the
// hardware and compared with the words written out here, whatever mode the
// thread was in before: a wrong control word would unmask a trap or change a
// rounding in the toolkit's arithmetic as well as in the calculation's.
#include <cfenv>
#include <cstdint>

#include <gtest/gtest.h>

#include "calculation/floating_point_mode.h"
#include "fp_state.h"

namespace kessor {
namespace {

#if defined(__x86_64__) || defined(__i386__)
// x87: all six exceptions masked, 64-bit significand, rounding to nearest.
constexpr std::uint16_t kProgramX87Control = 0x037F;
// SSE: all six exceptions masked, rounding to nearest, neither flushing to
// zero nor reading denormals as zero, no flag raised.
constexpr std::uint32_t kProgramMxcsr = 0x1F80;

struct StartingMode {
  const char* Name;
  std::uint16_t X87Control, X87Flags;
  std::uint32_t Mxcsr;
};

// Flags are raised only where their exception is masked, or the next
// floating-point instruction would trap.
const StartingMode kStartingModes[] = {
    {"the program's own mode", 0x037F, 0x00, 0x1F80},
    {"every flag raised, all masked", 0x037F, 0x3F, 0x1F80 | 0x003F},
    {"53 bits toward zero, SSE flushing and reading denormals as zero", 0x0E7F, 0x20, 0x1F80 | 0x6000 | 0x8040},
    {"24 bits rounding up, every trap unmasked, no flag", 0x0840, 0x00, 0x0000 | 0x4000},
    {"the invalid operation unmasked and denormals read as zero on SSE", 0x037F, 0x00, 0x1F80 - 0x0080 + 0x0040},
    // One below each of the program's words: the x87 invalid operation
    // unmasked; on SSE the same with denormals read as zero and every flag.
    {"each word one below the program's", 0x037E, 0x00, 0x1F7F},
};

struct Words {
  std::uint16_t X87Control, X87Status;
  std::uint32_t Mxcsr;
};

Words ReadWords() {
  Words words{};
  asm volatile("fnstcw %0" : "=m"(words.X87Control)::"memory");
  asm volatile("fnstsw %0" : "=am"(words.X87Status)::"memory");
  asm volatile("stmxcsr %0" : "=m"(words.Mxcsr)::"memory");
  return words;
}

TEST(FloatingPointMode, LeavesTheControlWordsOfTheProgramAndNoFlag) {
  for (const StartingMode& start : kStartingModes) {
    const Words words = [&] {
      FpStateScope scope;  // the test's own mode back before anything is checked
      SetX86State(start.X87Control, start.X87Flags, start.Mxcsr);
      SetFloatingPointMode();
      return ReadWords();
    }();
    EXPECT_EQ(words.X87Control, kProgramX87Control) << std::hex << "x87 control word from " << start.Name;
    EXPECT_EQ(words.X87Status & 0x00FF, 0) << std::hex << "x87 flags and error summary from " << start.Name;
#if defined(__SSE__)
    EXPECT_EQ(words.Mxcsr, kProgramMxcsr) << std::hex << "MXCSR from " << start.Name;
#else
    // A build that computes nothing on SSE leaves its control bits, and clears its flags with the others.
    EXPECT_EQ(words.Mxcsr, start.Mxcsr & ~0x003Fu) << std::hex << "MXCSR from " << start.Name;
#endif
  }
}

#if !KESSOR_EXTENDED_IS_SOFTWARE
// Inside the calculation's guard the mode is the same, whatever the caller's.
TEST(FloatingPointMode, TheCalculationRunsInTheProgramsMode) {
  for (const StartingMode& start : kStartingModes) {
    const Words words = [&] {
      FpStateScope scope;
      SetX86State(start.X87Control, start.X87Flags, start.Mxcsr);
      const x87::FpEnvironmentGuard guard;
      return ReadWords();
    }();
    EXPECT_EQ(words.X87Control, kProgramX87Control) << std::hex << "x87 control word from " << start.Name;
    EXPECT_EQ(words.X87Status & 0x00FF, 0) << std::hex << "x87 flags and error summary from " << start.Name;
    EXPECT_EQ(words.Mxcsr, kProgramMxcsr) << std::hex << "MXCSR from " << start.Name;
  }
}
#endif
#else
TEST(FloatingPointMode, RoundsToNearestWithNoFlag) {
  const int rounding = std::fegetround();
  std::fesetround(FE_UPWARD);
  std::feraiseexcept(FE_INEXACT | FE_OVERFLOW | FE_INVALID);
  SetFloatingPointMode();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  std::fesetround(rounding);
}
#endif

}  // namespace
}  // namespace kessor
