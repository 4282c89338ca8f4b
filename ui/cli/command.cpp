// SPDX-License-Identifier: MIT
#include "ui/cli/command.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <variant>

#include "ui/cli/command_line.h"
#include "ui/cli/window_rules.h"
#include "ui/common/inputs.h"

namespace kessor::cli {
namespace {

std::string UsageLine() { return "usage: kessor-calc [--json] [--mark C] " + ArgumentNames() + '\n'; }

// The options and texts, each with what it means in a column of its own.
std::string HelpText() {
  std::string text =
      "Prints the radial gap (mm) and the capacitance (pF) of a cylindrical\n"
      "capacitor made of two concentric tubes, exactly as the window Kessor1\n"
      "shows them.\n"
      "\n";
  for (const Input& input : kInputs) {
    std::string name(input.Argument);
    name.resize(std::max<std::size_t>(name.size() + 2, 12), ' ');
    text += "  " + name + std::string(input.Meaning) + ", in " + std::string(input.Unit) + '\n';
  }
  text +=
      "\n"
      "  --json      print one JSON line: {\"gap\":...,\"capacitance\":...,\"failure\":...}\n"
      "  --mark C    read and show numbers with the decimal mark C\n"
      "              (default: the mark of the locale, LC_NUMERIC)\n"
      "  --help      print this help\n"
      "\n"
      "Exit status: 0 done; 1 the calculation failed, its message on standard\n"
      "error; 2 the arguments were wrong; 3 the output could not be written.\n";
  return text;
}

Reply Usage(const std::string& reason) {
  return {"", "kessor-calc: " + reason + '\n' + UsageLine(), kUsageError};
}

}  // namespace

Reply RunCommand(std::span<const std::string_view> arguments) {
  const auto read = ReadCommandLine(arguments);
  if (const auto* error = std::get_if<UsageError>(&read)) return Usage(error->Reason);
  const CommandLine& line = std::get<CommandLine>(read);
  if (line.Help) return {UsageLine() + '\n' + HelpText(), "", kDone};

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
