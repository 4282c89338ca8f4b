// SPDX-License-Identifier: MIT
// What kessor-calc answers: the texts for standard output and standard
// error, and the exit code.
#pragma once

#include <string>

#include "calculation/capacitor.h"

namespace kessor::cli {

inline constexpr int kDone = 0;
inline constexpr int kCalculationFailed = 1;
inline constexpr int kUsageError = 2;
inline constexpr int kOutputFailed = 3;

struct Reply {
  std::string Out;
  std::string Err;
  int ExitCode = kDone;
};

// A run's results as the window shows them: each text it produced on a line
// of its own ("gap 2.286", "capacitance 163.677"), or with `json` one line
// {"gap":…,"capacitance":…,"failure":…} with null for what is absent. A
// failure also puts the error box's text on standard error and exits 1;
// what was produced before it (the gap, when it was) is still shown, as the
// window keeps it.
Reply ResultReply(const TCapacitorOutputs& outputs, bool json);

}  // namespace kessor::cli
