// SPDX-License-Identifier: MIT
// Every public entry point of the calculation under every kind of caller
// floating-point state: the answer is the same whatever the caller's mode and
// flags, nothing traps, and the caller's state (control words and flags) is
// left exactly as it was, whether the call succeeds or fails.
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "calculation/capacitor.h"
#include "calculation/power_of_ten.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "fp_state.h"
#include "hex.h"

namespace kessor {
namespace {

std::string Described(const Result<Extended>& r) { return r.Ok() ? Hex(r.Value()) : r.Failure().Message; }
std::string Described(const Result<double>& r) { return r.Ok() ? Hex(r.Value()) : r.Failure().Message; }
std::string Described(const TCapacitorOutputs& out) {
  return out.Gap.value_or("-") + " " + out.Capacitance.value_or("-") + " " +
         (out.Failure ? out.Failure->Message : std::string("-"));
}

// One call and what it must answer: texts read in integer arithmetic and by
// the floating-point steps, accepted and rejected; values shown either way;
// scalings that overflow and vanish; roundings in and out of range; runs that
// succeed and runs that end at each kind of failure.
struct Call {
  const char* Name;
  std::function<std::string()> Run;
  const char* Answer;
};

const Call kCalls[] = {
    {"ReadNumber 12.7", [] { return Described(ReadNumber("12.7", ".")); }, "4002CB33333333333333"},
    {"ReadNumber 1E4931", [] { return Described(ReadNumber("1E4931", ".")); }, "7FFBAC23C22116CBF8A3"},
    {"ReadNumber 1E-4999", [] { return Described(ReadNumber("1E-4999", ".")); }, "00000000000000000000"},
    {"ReadNumber 1E4999", [] { return Described(ReadNumber("1E4999", ".")); },
     "'1E4999' is not a valid floating point value"},
    {"ReadNumber x", [] { return Described(ReadNumber("x", ".")); }, "'x' is not a valid floating point value"},
    {"ShowNumber 2/3", [] { return ShowNumber(FromBits({0x3FFE, 0xAAAAAAAAAAAAAAAB}), "."); }, "0.666666666666667"},
    {"ShowNumber 1E300", [] { return ShowNumber(ReadNumber("1E300", ".").Value(), "."); }, "1E300"},
    {"ScalePowerOfTen 1 × 10^5000", [] { return Hex(ScalePowerOfTen(FromInt64(1), 5000)); }, "7FFF8000000000000000"},
    // The one call that returns with its invalid-operation flag still raised.
    {"ScalePowerOfTen of a signalling NaN", [] { return Hex(ScalePowerOfTen(FromBits({0x7FFF, 0xA000000000000000}), 1)); },
     "7FFFE000000000000000"},
    {"ScalePowerOfTen 1 × 10^-4000", [] { return Hex(ScalePowerOfTen(FromInt64(1), -4000)); },
     "0C179C3D73864F3805C0"},
    {"RoundToThousandths 163.67745891669", [] { return Described(RoundToThousandths(163.67745891669)); },
     "406475A9FBE76C8B"},
    {"RoundToThousandths 9.3E15", [] { return Described(RoundToThousandths(9.3e15)); },
     "Invalid floating point operation"},
    {"CalculateCapacitor start-up values",
     [] { return Described(CalculateCapacitor({"12.7", "17.272", "100", "80.1"}, ".")); }, "2.286 163.677 -"},
    {"CalculateCapacitor equal diameters",
     [] { return Described(CalculateCapacitor({"12.7", "12.7", "100", "80.1"}, ".")); },
     "0 - Floating point division by zero"},
    {"CalculateCapacitor no length",
     [] { return Described(CalculateCapacitor({"12.7", "12.7", "0", "80.1"}, ".")); },
     "0 - Invalid floating point operation"},
    {"CalculateCapacitor 1e400", [] { return Described(CalculateCapacitor({"1e400", "1", "1", "1"}, ".")); },
     "- - Floating point overflow"},
    {"CalculateCapacitor N too large",
     [] { return Described(CalculateCapacitor({"12.7", "17.272", "1e300", "1e300"}, ".")); },
     "2.286 - Floating point overflow"},
    {"CalculateCapacitor too many thousandths",
     [] { return Described(CalculateCapacitor({"12.7", "17.272", "1e16", "80.1"}, ".")); },
     "2.286 - Invalid floating point operation"},
    {"CalculateCapacitor an empty length",
     [] { return Described(CalculateCapacitor({"12.7", "17.272", "", "80.1"}, ".")); },
     "2.286 - '' is not a valid floating point value"},
};

// A caller's floating-point state, and how to make it.
struct CallerState {
  const char* Name;
  std::function<void()> Make;
};

#if KESSOR_EXTENDED_IS_SOFTWARE
// The software format's state is its flags.
const CallerState kStates[] = {
    {"no flag raised", [] { ClearFpFlags(); }},
    {"invalid operation alone raised",
     [] {
       ClearFpFlags();
       (void)(FromInt64(0) / FromInt64(0));
     }},
    {"division by zero raised",
     [] {
       ClearFpFlags();
       (void)(FromInt64(1) / FromInt64(0));
     }},
    {"every failing flag raised",
     [] {
       ClearFpFlags();
       (void)(FromInt64(0) / FromInt64(0));
       (void)(FromInt64(1) / FromInt64(0));
       (void)ToDouble(FromDouble(1e308) * FromInt64(10));
     }},
};
#else
// The x87 exception flags, as the status word holds them.
constexpr std::uint16_t kInvalid = 0x01, kZeroDivide = 0x04, kOverflow = 0x08, kUnderflow = 0x10, kInexact = 0x20;

// Flags are raised only where their exception is masked: a raised flag whose
// trap is open would trap at the caller's own next instruction.
const CallerState kStates[] = {
    {"the calculation's own mode", [] { SetX86State(0x037F, 0, 0x1F80); }},
    {"failing flags raised", [] { SetX86State(0x037F, kInexact | kZeroDivide | kOverflow, 0x1F80 | 0x0004); }},
    // The lowest flag alone, then with another: each way of giving the
    // caller's flags back must keep it.
    {"invalid operation alone raised", [] { SetX86State(0x037F, kInvalid, 0x1F80); }},
    {"invalid operation and inexact raised", [] { SetX86State(0x037F, kInvalid | kInexact, 0x1F81); }},
    // 53 bits and the failing traps unmasked on both units, as a careless
    // caller leaves them; the flags raised are masked ones.
    {"53 bits, traps unmasked", [] { SetX86State(0x027F & ~0x000D, kInexact | kUnderflow, 0x1F80 & ~0x0680); }},
    // Rounding toward zero on both units, SSE flushing denormals to zero.
    {"toward zero, flush to zero", [] { SetX86State(0x0F7F, kInexact, 0x1F80 | 0x6000 | 0x8040); }},
};
#endif

TEST(CallerFloatingPointState, EveryEntryPointAnswersTheSameAndLeavesItAsFound) {
  for (const CallerState& state : kStates) {
    for (const Call& call : kCalls) {
      FpStateScope scope;  // the test's own state back afterwards
      state.Make();
      const FpState before = CaptureFpState();
      const std::string answer = call.Run();
      const FpState after = CaptureFpState();
      EXPECT_EQ(after, before) << call.Name << " under " << state.Name;
      EXPECT_EQ(answer, call.Answer) << call.Name << " under " << state.Name;
    }
  }
}

}  // namespace
}  // namespace kessor
