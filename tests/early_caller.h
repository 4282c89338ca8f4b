// SPDX-License-Identifier: MIT
// The library called from a global object's constructor, in a translation
// unit of its own (early_caller.cpp), before main and before any dynamic
// initialisation that the library might have had: what those calls gave.
#pragma once

#include <string>

#include "calculation/capacitor.h"

namespace kessor {

struct EarlyCalls {
  // ReadNumber("12.7") and ReadNumber("1E4000"), each shown again, or the
  // failure's message.
  std::string ReadShown;
  std::string LargeReadShown;
  // CalculateCapacitor on the texts every start shows.
  TCapacitorOutputs Outputs;
};

// The results, recorded during static initialisation.
const EarlyCalls& EarlyCallResults();

}  // namespace kessor
