// SPDX-License-Identifier: MIT
#include "early_caller.h"

#include "calculation/read_number.h"
#include "calculation/show_number.h"

namespace kessor {
namespace {

std::string ReadAndShow(const char* text) {
  const Result<Extended> read = ReadNumber(text, ".");
  return read.Ok() ? ShowNumber(read.Value(), ".") : read.Failure().Message;
}

struct Recorder {
  EarlyCalls Calls;
  Recorder() {
    Calls.ReadShown = ReadAndShow("12.7");
    Calls.LargeReadShown = ReadAndShow("1E4000");
    Calls.Outputs = CalculateCapacitor({"12.7", "17.272", "100", "80.1"}, ".");
  }
};

// Dynamically initialised: its constructor runs during static initialisation,
// in whatever order the linker put this unit and the library's.
const Recorder kRecorder;

}  // namespace

const EarlyCalls& EarlyCallResults() { return kRecorder.Calls; }

}  // namespace kessor
