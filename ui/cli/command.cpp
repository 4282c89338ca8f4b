// SPDX-License-Identifier: MIT
#include "ui/cli/command.h"

#include <string>
#include <variant>

#include "ui/cli/command_line.h"
#include "ui/cli/window_rules.h"

namespace kessor::cli {
namespace {

constexpr std::string_view kUsage = "usage: kessor-calc [--json] [--mark C] OD ID LENGTH DIELECTRIC\n";

constexpr std::string_view kHelp =
    "Prints the radial gap (mm) and the capacitance (pF) of a cylindrical\n"
    "capacitor made of two concentric tubes, exactly as the window Kessor1\n"
    "shows them.\n"
    "\n"
    "  OD          outer diameter of the inner tube, in mm\n"
    "  ID          inner diameter of the outer tube, in mm\n"
    "  LENGTH      length of the tubes, in mm\n"
    "  DIELECTRIC  dielectric constant between them, in pF/m\n"
    "\n"
    "  --json      print one JSON line: {\"gap\":...,\"capacitance\":...,\"failure\":...}\n"
    "  --mark C    read and show numbers with the decimal mark C\n"
    "              (default: the mark of the locale, LC_NUMERIC)\n"
    "  --help      print this help\n"
    "\n"
    "Exit status: 0 done; 1 the calculation failed, its message on standard\n"
    "error; 2 the arguments were wrong; 3 the output could not be written.\n";

Reply Usage(const std::string& reason) {
  return {"", "kessor-calc: " + reason + '\n' + std::string(kUsage), kUsageError};
}

}  // namespace

Reply RunCommand(std::span<const std::string_view> arguments) {
  const auto read = ReadCommandLine(arguments);
  if (const auto* error = std::get_if<UsageError>(&read)) return Usage(error->Reason);
  const CommandLine& line = std::get<CommandLine>(read);
  if (line.Help) return {std::string(kUsage) + '\n' + std::string(kHelp), "", kDone};

  std::string mark;
  if (line.Mark) {
    const auto chosen = ChosenDecimalMark(*line.Mark);
    if (!chosen) return Usage("'" + *line.Mark + "' cannot be the decimal mark (--mark takes one character)");
    mark = *chosen;
  } else {
    mark = LocaleDecimalMark();
  }
  return ResultReply(Calculate(line.Inputs, mark), line.Json);
}

}  // namespace kessor::cli
