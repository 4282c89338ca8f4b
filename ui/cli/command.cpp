// SPDX-License-Identifier: MIT
#include "ui/cli/command.h"

#include <string>
#include <variant>

#include "ui/cli/batch.h"
#include "ui/cli/command_line.h"
#include "ui/cli/window_rules.h"

namespace kessor::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: kessor-calc [--json] [--mark C] OD ID LENGTH DIELECTRIC\n"
    "       kessor-calc --batch [--json] [--separator C] [--mark C] < ROWS\n";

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
    "  --batch     read rows from standard input, CSV with a header naming the\n"
    "              columns od,id,length,dielectric (others pass through), or\n"
    "              with --json one JSON object a line with those keys; answer\n"
    "              each row in order with gap, capacitance, failure and line\n"
    "  --separator C  the CSV field separator (default \",\", or \";\" where\n"
    "              the decimal mark is a comma)\n"
    "  --help      print this help\n"
    "\n"
    "Exit status: 0 done; 1 the calculation failed, its message on standard\n"
    "error (with --batch: some row failed, said in its own row); 2 the\n"
    "arguments (or the CSV header) were wrong; 3 the output could not be\n"
    "written (or the rows not read).\n";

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
  if (line.Batch) {
    const auto separator = BatchSeparator(line.Separator, mark);
    if (!separator) return Usage("'" + *line.Separator + "' cannot be the separator (--separator takes one ASCII "
                                 "character other than a quote or a line break)");
    return {"", "", RunBatch({line.Json, mark, *separator}, 0, 1, stderr)};
  }
  return ResultReply(Calculate(line.Inputs, mark), line.Json);
}

}  // namespace kessor::cli
