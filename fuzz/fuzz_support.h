// SPDX-License-Identifier: MIT
// Shared by the fuzz targets: how the first two input bytes pick the caller's
// floating-point mode and the decimal mark, the run of one call under that mode
// with the check that the call leaves the mode and the flags as it found them,
// and the failure report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "fp_state.h"
#include "hex.h"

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

// The selector at the start of every input: in its first byte, bits 0 to 2
// pick the caller's mode and bits 3 and 4 the length of the decimal mark less
// one (its other bits are ignored); the mark's one to four bytes follow, any
// bytes at all, as the library takes any: every one-byte mark and every
// character of UTF-8, and what is neither.
struct Selector {
  std::string_view Mark;
  const CallerMode* Mode;
  std::size_t Size;  // of the selector, in bytes
};

// The selector, or nothing when the input is too short for it.
inline std::optional<Selector> Select(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return std::nullopt;
  const std::size_t markSize = 1 + ((data[0] >> 3) & 3u);
  if (size < 1 + markSize) return std::nullopt;
  return Selector{std::string_view(reinterpret_cast<const char*>(data) + 1, markSize), &kCallerModes[data[0] & 7],
                  1 + markSize};
}

// An 80-bit pattern in an input: the ten bytes as the pattern lies in memory,
// significand first, then sign and exponent.
inline constexpr std::size_t kPatternSize = 10;

struct PatternInput {
  Selector Selection;
  ExtendedBits Bits;
};

// The selector and the pattern after it; nothing when the input is shorter.
inline std::optional<PatternInput> ReadPatternInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<Selector> selector = Select(data, size);
  if (!selector || size < selector->Size + kPatternSize) return std::nullopt;
  ExtendedBits bits;
  std::memcpy(&bits.Significand, data + selector->Size, 8);
  std::memcpy(&bits.SignExponent, data + selector->Size + 8, 2);
  return PatternInput{*selector, bits};
}

// Whether a number shown with `mark` can be taken apart again: no byte of the
// mark is a digit, a sign or an exponent letter.
inline bool MarkStandsApart(std::string_view mark) {
  return mark.find_first_of("0123456789+-Ee") == std::string_view::npos;
}

// The mark as a report shows it: the character, or the codes of its bytes
// when it is not printable ASCII.
inline std::string MarkName(std::string_view mark) {
  const auto c = static_cast<unsigned char>(mark[0]);
  if (mark.size() == 1 && c > 32 && c < 127) return std::string("'") + mark[0] + "'";
  std::string name = "bytes";
  for (const char byte : mark) name.append(" ").append(std::to_string(static_cast<unsigned char>(byte)));
  return name;
}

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
    for (const char byte : part) {
      const auto c = static_cast<unsigned char>(byte);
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

namespace detail {

inline void Install(const CallerMode& mode) { SetX86State(mode.X87Control, mode.X87Flags, mode.Mxcsr); }

// The state the fuzzer itself runs in, taken before the first call: the
// extended format's environment, and the processor's own control words,
// which are not that environment when the format is the software one.
struct OwnState {
  FpEnvironment Format = FpEnvironment::Capture();
  std::uint16_t X87Control = 0;
  std::uint32_t Mxcsr = 0;
};

inline const OwnState& Own() {
  static const OwnState own = [] {
    OwnState s;
    asm volatile("fnstcw %0" : "=m"(s.X87Control)::"memory");
    asm volatile("stmxcsr %0" : "=m"(s.Mxcsr)::"memory");
    return s;
  }();
  return own;
}

// Puts the fuzzer's own state back: flags clear, its control words.
inline void Uninstall() {
  const OwnState& own = Own();
  asm volatile("fnclex" ::: "memory");
  asm volatile("fldcw %0" ::"m"(own.X87Control) : "memory");
  asm volatile("ldmxcsr %0" ::"m"(own.Mxcsr) : "memory");
  own.Format.Restore();
}

}  // namespace detail

// Runs `call` with the caller's floating-point state set to `mode`, checks
// that the call left control words, flags, the stack fault and error summary
// bits and the stack top exactly as they were, and puts
// the fuzzer's own state back. Nothing but the call runs between setting the
// mode and reading it back.
template <typename Call>
auto UnderCallerMode(const CallerMode& mode, Call&& call) {
  detail::Own();
  detail::Install(mode);
  const FpState before = CaptureFpState();
  auto result = call();
  const FpState after = CaptureFpState();
  detail::Uninstall();
  KESSOR_FUZZ_CHECK(after == before, "the call changed the floating-point state under \"" << mode.Name << "\": before "
                                                                                          << before << ", after " << after);
  return result;
}

}  // namespace kessor::fuzz
