// Shared by the fuzz targets: how the first input byte picks the decimal mark
// and the caller's floating-point mode, the run of one call under that mode
// with the check that the call leaves the mode and the flags as it found them,
// and the failure report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "calculation/extended_long_double.h"
#include "tests/fp_state.h"

namespace kessor::fuzz {

// A floating-point state a caller may be in when it calls the calculation.
// Flags are only ever raised where their exception is masked: a raised flag
// whose trap is open would trap at the caller's own next instruction.
struct CallerMode {
  const char* Name;
  std::uint16_t X87Control;
  std::uint16_t X87Flags;  // the six exception flags
  std::uint32_t Mxcsr;
};

inline constexpr CallerMode kCallerModes[8] = {
    {"the process default", 0x037F, 0x00, 0x1F80},
    {"every flag raised, all masked", 0x037F, 0x3F, 0x1FBF},
    {"53-bit precision, rounding down", 0x067F, 0x00, 0x3F80},
    {"24-bit precision, toward zero, SSE flush-to-zero", 0x0C7F, 0x20, 0xFFC0},
    {"invalid, zero-divide and overflow traps open", 0x0372, 0x00, 0x1900},
    {"every trap open", 0x0340, 0x00, 0x0000},
    {"traps open, the masked flags raised", 0x0372, 0x32, 0x193F},
    {"rounding up, SSE denormals-are-zero", 0x0B7F, 0x10, 0x5FC0},
};

// The first byte of every input: bit 0 picks the decimal mark, bits 1 to 3
// the caller's mode; the other bits are ignored.
struct Selector {
  char Mark;
  const CallerMode* Mode;
};

inline Selector Select(std::uint8_t byte) { return {byte & 1 ? ',' : '.', &kCallerModes[(byte >> 1) & 7]}; }

// Prints what went wrong and aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void Failed(const char* condition, const char* file, int line, const std::string& detail) {
  std::fprintf(stderr, "\n%s:%d: property failed: %s\n  %s\n", file, line, condition, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

#define KESSOR_FUZZ_CHECK(condition, detail)                                       \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::ostringstream kessor_fuzz_detail;                                       \
      kessor_fuzz_detail << detail;                                                \
      ::kessor::fuzz::Failed(#condition, __FILE__, __LINE__, kessor_fuzz_detail.str()); \
    }                                                                              \
  } while (0)

// A text for a report: quoted, bytes outside printable ASCII escaped, and cut
// in the middle when long (the input file holds it whole).
inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  const auto put = [&](std::string_view part) {
    for (unsigned char c : part) {
      if (c >= 32 && c < 127 && c != '"' && c != '\\') {
        out += static_cast<char>(c);
      } else {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
        out += buffer;
      }
    }
  };
  if (text.size() <= 160) {
    put(text);
  } else {
    put(text.substr(0, 80));
    out += "...(" + std::to_string(text.size()) + " bytes)...";
    put(text.substr(text.size() - 80));
  }
  return out + "\"";
}

inline std::string Hex(long double x) {
  const ExtendedBits bits = ToBits(FromLongDouble(x));
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%04X%016llX", bits.SignExponent,
                static_cast<unsigned long long>(bits.Significand));
  return buffer;
}

inline std::string Hex(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(bits));
  return buffer;
}

namespace detail {

struct X87Environment {
  std::uint16_t Control, Unused1, Status, Unused2;
  std::uint32_t Rest[5];
};

inline void Install(const CallerMode& mode) {
  X87Environment env;
  asm volatile("fnstenv %0" : "=m"(env)::"memory");
  env.Control = mode.X87Control;
  env.Status = static_cast<std::uint16_t>((env.Status & ~0x00FF) | mode.X87Flags);
  asm volatile("fldenv %0" ::"m"(env) : "memory");
  asm volatile("ldmxcsr %0" ::"m"(mode.Mxcsr) : "memory");
}

// The state the fuzzer itself runs in, taken before the first call.
inline const FpEnvironment& OwnEnvironment() {
  static const FpEnvironment own = FpEnvironment::Capture();
  return own;
}

}  // namespace detail

// Runs `call` with the caller's floating-point state set to `mode`, checks
// that the call left control words and flags exactly as they were, and puts
// the fuzzer's own state back. Nothing but the call runs between setting the
// mode and reading it back.
template <typename Call>
auto UnderCallerMode(const CallerMode& mode, Call&& call) {
  const FpEnvironment& own = detail::OwnEnvironment();
  detail::Install(mode);
  const FpState before = CaptureFpState();
  auto result = call();
  const FpState after = CaptureFpState();
  asm volatile("fnclex" ::: "memory");
  own.Restore();
  KESSOR_FUZZ_CHECK(after == before, "the call changed the floating-point state under \"" << mode.Name << "\": before "
                                                                                          << before << ", after " << after);
  return result;
}

}  // namespace kessor::fuzz
