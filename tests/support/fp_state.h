// SPDX-License-Identifier: MIT
// The whole floating-point state of the thread, to compare before and after
// a call, and a scope that puts it back. With the software extended format
// that state is its status flags.
#pragma once

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "calculation/extended.h"

namespace kessor {

#if KESSOR_EXTENDED_IS_SOFTWARE
struct FpState {
  bool Invalid, ZeroDivide, Overflow;
  friend bool operator==(const FpState&, const FpState&) = default;
  friend std::ostream& operator<<(std::ostream& out, const FpState& s) {
    return out << "flags " << (s.Invalid ? "I" : "-") << (s.ZeroDivide ? "Z" : "-") << (s.Overflow ? "O" : "-");
  }
};

inline FpState CaptureFpState() {
  const FpFlags flags = ReadFpFlags();
  return {flags.Invalid, flags.ZeroDivide, flags.Overflow};
}
#else
struct FpState {
  static constexpr std::uint16_t kStatusBits = 0x38FF;
  std::uint16_t X87Control;
  // The six exception flags, the stack fault and error summary bits and the
  // stack top; not the condition codes, which every comparison sets.
  std::uint16_t X87Status;
  std::uint32_t Mxcsr;
  friend bool operator==(const FpState&, const FpState&) = default;
  friend std::ostream& operator<<(std::ostream& out, const FpState& s) {
    return out << std::hex << "cw=" << s.X87Control << " sw=" << s.X87Status << " mxcsr=" << s.Mxcsr << std::dec;
  }
};

inline FpState CaptureFpState() {
  FpState s;
  asm volatile("fnstcw %0" : "=m"(s.X87Control)::"memory");
  asm volatile("fnstsw %0" : "=am"(s.X87Status)::"memory");
  asm volatile("stmxcsr %0" : "=m"(s.Mxcsr)::"memory");
  s.X87Status &= FpState::kStatusBits;
  return s;
}

inline void SetX87ControlWord(std::uint16_t cw) { asm volatile("fldcw %0" ::"m"(cw) : "memory"); }
#endif

#if defined(__x86_64__) || defined(__i386__)
// Sets the x87 control word and exception flags (the status word's low byte)
// and the SSE control and status register exactly as given. The x87 stack
// and its tags stay as they are.
inline void SetX86State(std::uint16_t x87Control, std::uint16_t x87Flags, std::uint32_t mxcsr) {
  struct {
    std::uint16_t Control, Unused1, Status, Unused2;
    std::uint32_t Rest[5];
  } env;
  asm volatile("fnstenv %0" : "=m"(env)::"memory");
  env.Control = x87Control;
  env.Status = static_cast<std::uint16_t>((env.Status & ~0x00FF) | (x87Flags & 0x00FF));
  asm volatile("fldenv %0" ::"m"(env) : "memory");
  asm volatile("ldmxcsr %0" ::"m"(mxcsr) : "memory");
}
#endif

// Unmasks the traps of invalid operations, divisions by zero and overflows,
// as a careless caller might; FpStateScope puts the mode back.
inline void UnmaskFailingTraps() {
#if defined(__x86_64__) || defined(__i386__)
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw)::"memory");
  cw = static_cast<std::uint16_t>(cw & ~0x000Du);  // IM, ZM, OM clear
  asm volatile("fldcw %0" ::"m"(cw) : "memory");
#if defined(__SSE__)
  std::uint32_t mxcsr;
  asm volatile("stmxcsr %0" : "=m"(mxcsr)::"memory");
  mxcsr &= ~0x0680u;  // IM, ZM, OM clear
  asm volatile("ldmxcsr %0" ::"m"(mxcsr) : "memory");
#endif
#else
  feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
#endif
}

// Puts the test's own floating-point environment back when it ends.
class FpStateScope {
 public:
  ~FpStateScope() { saved_.Restore(); }

 private:
  FpEnvironment saved_ = FpEnvironment::Capture();
};

}  // namespace kessor
