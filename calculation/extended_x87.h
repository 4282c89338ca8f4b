// SPDX-License-Identifier: MIT
// The extended format provided by the x86 floating-point unit (x87), reached
// through GCC's and Clang's `long double` on x86 and x86-64. The names live in
// kessor::x87; extended.h makes them the calculation's when the hardware
// format is selected, and a test can hold them beside the software ones.
//
// Every operation whose status flags matter is a `volatile` inline-assembly
// statement holding the one x87 instruction that does it. The compiler keeps
// volatile asm statements in program order relative to each other, never
// drops them and never folds them at compile time, so the flags read after an
// operation are those of that operation and of nothing the optimiser moved.
// Comparisons and moves stay plain C++: they raise none of the flags that the
// calculation reads (no operand is ever a NaN).
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "calculation/extended_format.h"
#include "calculation/floating_point_mode.h"

#if !(defined(__x86_64__) || defined(__i386__)) || !defined(__GNUC__)
#error "The hardware extended format needs the x86 floating-point unit and GCC or Clang; select the software format instead."
#endif

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "long double is not the x87 80-bit extended format");
// Its size and alignment are the ABI's too: code built with another layout
// (-m128bit-long-double on 32-bit x86, for one) would still link with the
// calculation and hand it numbers and results of another size.
#if defined(__x86_64__)
static_assert(sizeof(long double) == 16 && alignof(long double) == 16,
              "long double does not have the x86-64 ABI's layout (16 bytes, aligned to 16)");
#else
static_assert(sizeof(long double) == 12 && alignof(long double) == 4,
              "long double does not have the 32-bit x86 ABI's layout (12 bytes, aligned to 4)");
#endif

namespace kessor::x87 {

// A number in the extended format. Trivially copyable; a value type.
struct Extended {
  long double Value;
};

inline ExtendedBits ToBits(Extended x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x.Value, sizeof bytes);
  ExtendedBits bits;
  std::memcpy(&bits.Significand, bytes, 8);
  std::memcpy(&bits.SignExponent, bytes + 8, 2);
  return bits;
}

// A constant expression, so that tables of numbers are constants too.
constexpr Extended FromBits(ExtendedBits bits) {
  // The memory layout of long double: the significand (low half first), then
  // the sign and exponent, then padding up to its size. The halves keep the
  // struct free of 8-byte alignment, which some 32-bit ABIs give a 64-bit
  // member and which would make it larger than the 12-byte long double there.
  struct Stored {
    std::uint32_t SignificandLow;
    std::uint32_t SignificandHigh;
    std::uint16_t SignExponent;
    unsigned char Padding[sizeof(long double) - 10];
  };
  return {std::bit_cast<long double>(Stored{static_cast<std::uint32_t>(bits.Significand),
                                            static_cast<std::uint32_t>(bits.Significand >> 32),
                                            bits.SignExponent,
                                            {}})};
}

// Exact conversions: every double and every 64-bit integer is an extended number.
inline Extended FromDouble(double d) {
  long double r;
  asm volatile("fldl %1" : "=t"(r) : "m"(d));
  return {r};
}

inline Extended FromInt64(std::int64_t n) {
  long double r;
  asm volatile("fildll %1" : "=t"(r) : "m"(n));
  return {r};
}

// The four operations, each rounded once to extended under the current mode.
// Only the forms whose destination is the stack top are used: their operand
// order reads the same in every assembler syntax.
inline Extended operator+(Extended a, Extended b) {
  long double r;
  asm volatile("fadd %%st(1), %%st" : "=t"(r) : "0"(a.Value), "u"(b.Value));
  return {r};
}

inline Extended operator-(Extended a, Extended b) {
  long double r;
  asm volatile("fsub %%st(1), %%st" : "=t"(r) : "0"(a.Value), "u"(b.Value));
  return {r};
}

inline Extended operator*(Extended a, Extended b) {
  long double r;
  asm volatile("fmul %%st(1), %%st" : "=t"(r) : "0"(a.Value), "u"(b.Value));
  return {r};
}

inline Extended operator/(Extended a, Extended b) {
  long double r;
  asm volatile("fdiv %%st(1), %%st" : "=t"(r) : "0"(a.Value), "u"(b.Value));
  return {r};
}

inline Extended operator-(Extended a) {
  long double r;
  asm volatile("fchs" : "=t"(r) : "0"(a.Value));
  return {r};
}

inline Extended Abs(Extended a) {
  long double r;
  asm volatile("fabs" : "=t"(r) : "0"(a.Value));
  return {r};
}

inline bool operator==(Extended a, Extended b) { return a.Value == b.Value; }
inline bool operator<(Extended a, Extended b) { return a.Value < b.Value; }
inline bool operator>=(Extended a, Extended b) { return a.Value >= b.Value; }

// Rounds to double under the current mode; a result beyond the double range
// becomes an infinity and raises the overflow flag, one too small becomes a
// denormal or zero.
inline double ToDouble(Extended x) {
  double d;
  asm volatile("fstl %0" : "=m"(d) : "t"(x.Value));
  return d;
}

// Rounds to a whole number, to nearest with ties to even; stays extended.
inline Extended RoundToWhole(Extended x) {
  long double r;
  asm volatile("frndint" : "=t"(r) : "0"(x.Value));
  return {r};
}

// Rounds to a signed 64-bit integer, to nearest with ties to even. A value
// outside the 64-bit range raises the invalid-operation flag and gives the
// integer indefinite, -2^63.
inline std::int64_t RoundToInt64(Extended x) {
  std::int64_t n;
  asm volatile("fistpll %0" : "=m"(n) : "t"(x.Value) : "st");
  return n;
}

// ln x = ln 2 × log2 x: the processor's logarithm instruction applied with its
// own constant ln 2, the whole product rounded once to extended. The logarithm
// of zero raises the division-by-zero flag, that of a negative number the
// invalid-operation flag.
inline Extended Ln(Extended x) {
  long double ln2, r;
  asm volatile("fldln2" : "=t"(ln2));
  asm volatile("fyl2x" : "=t"(r) : "0"(x.Value), "u"(ln2) : "st(1)");
  return {r};
}

// Bits of the x87 status word: three exception flags, and everything that
// fnclex clears (the six exception flags, the stack fault, the error summary).
inline constexpr std::uint16_t kStatusInvalid = 0x01;  // also set by a stack fault, which never happens here
inline constexpr std::uint16_t kStatusZeroDivide = 0x04;
inline constexpr std::uint16_t kStatusOverflow = 0x08;
inline constexpr std::uint16_t kStatusFlagBits = 0x00FF;

// fnclex is slow (microcoded, and it waits for the unit), so it is left out
// when no flag is raised: clearing nothing would change nothing.
inline void ClearFpFlags() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status)::"memory");
  if ((status & kStatusFlagBits) != 0) asm volatile("fnclex" ::: "memory");
}

inline FpFlags ReadFpFlags() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=am"(status)::"memory");
  FpFlags flags;
  flags.Invalid = (status & kStatusInvalid) != 0;
  flags.ZeroDivide = (status & kStatusZeroDivide) != 0;
  flags.Overflow = (status & kStatusOverflow) != 0;
  return flags;
}

// The caller's floating-point environment: x87 control word and exception
// flags, and the SSE control and status register.
class FpEnvironment {
 public:
  static FpEnvironment Capture() {
    FpEnvironment env;
    asm volatile("fnstcw %0" : "=m"(env.control_)::"memory");
    asm volatile("fnstsw %0" : "=a"(env.status_)::"memory");
    asm volatile("stmxcsr %0" : "=m"(env.mxcsr_)::"memory");
    return env;
  }

  // Whether the saved status word has a flag raised.
  bool FlagsRaised() const { return (status_ & kStatusFlagBits) != 0; }

  // Puts the control word and the exception flags back. The registers and
  // their tags stay as they are now: values the compiler keeps on the x87
  // stack survive, which a plain reload of the saved environment would empty.
  //
  // A control word or SSE register already as saved is not loaded again.
  // Two cheaper paths come first: when the flags are already the caller's
  // (the calculation raised only flags the caller had raised too), loading
  // the control word is enough; when the caller had none, clearing ours and
  // then loading its control word gives the same state, and no pending
  // exception can meet a trap it unmasks. Either spares the slow store and
  // load of the whole environment.
  void Restore() const {
    std::uint16_t now;
    asm volatile("fnstsw %0" : "=a"(now)::"memory");
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control)::"memory");
    if ((now & kStatusFlagBits) == (status_ & kStatusFlagBits)) {
      if (control != control_) asm volatile("fldcw %0" ::"m"(control_) : "memory");
    } else if ((status_ & kStatusFlagBits) == 0) {
      asm volatile("fnclex" ::: "memory");
      if (control != control_) asm volatile("fldcw %0" ::"m"(control_) : "memory");
    } else {
      X87Environment env;
      asm volatile("fnstenv %0" : "=m"(env)::"memory");
      env.Control = control_;
      env.Status = static_cast<std::uint16_t>((env.Status & ~kStatusFlagBits) | (status_ & kStatusFlagBits));
      asm volatile("fldenv %0" ::"m"(env) : "memory");
    }
    std::uint32_t mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr)::"memory");
    if (mxcsr != mxcsr_) asm volatile("ldmxcsr %0" ::"m"(mxcsr_) : "memory");
  }

  // Whether the saved words are already those of the calculation's mode.
  // Loading a control word costs time, so neither the guard nor Restore
  // loads one that is already in place.
  bool ControlIsTheCalculations() const { return control_ == kX87ControlWord; }
  bool MxcsrIsTheCalculations() const { return mxcsr_ == kSseControlWord; }

 private:
  // The 28-byte layout that fnstenv stores in 32- and 64-bit mode.
  struct X87Environment {
    std::uint16_t Control, Unused1, Status, Unused2;
    std::uint32_t Rest[5];
  };
  static_assert(sizeof(X87Environment) == 28);

  std::uint16_t control_ = 0, status_ = 0;
  std::uint32_t mxcsr_ = 0;
};

// For the lifetime of the guard the floating-point unit computes with a
// 64-bit significand, rounds to nearest, keeps every exception masked (the
// calculation reads the flags, it never traps) and starts with clear flags.
// On leaving, the caller's environment is put back as it was found.
class FpEnvironmentGuard {
 public:
  FpEnvironmentGuard() : saved_(FpEnvironment::Capture()) {
    // The status word was just read: clear only what it showed raised.
    if (saved_.FlagsRaised()) asm volatile("fnclex" ::: "memory");
    if (!saved_.ControlIsTheCalculations()) asm volatile("fldcw %0" ::"m"(kX87ControlWord) : "memory");
    if (!saved_.MxcsrIsTheCalculations()) asm volatile("ldmxcsr %0" ::"m"(kSseControlWord) : "memory");
  }
  ~FpEnvironmentGuard() { saved_.Restore(); }
  FpEnvironmentGuard(const FpEnvironmentGuard&) = delete;
  FpEnvironmentGuard& operator=(const FpEnvironmentGuard&) = delete;

 private:
  FpEnvironment saved_;
};

}  // namespace kessor::x87
