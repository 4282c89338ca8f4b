// SPDX-License-Identifier: MIT
#include "ui/cli/command_line.h"

#include <cstddef>
#include <string>

#include "ui/common/inputs.h"

namespace kessor::cli {

std::string ArgumentNames() {
  std::string names;
  for (const Input& input : kInputs) {
    if (!names.empty()) names += ' ';
    names += input.Argument;
  }
  return names;
}

std::variant<CommandLine, UsageError> ReadCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  std::size_t given = 0;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || !argument.starts_with("--")) {
      if (given < kInputs.size()) line.Inputs.*kInputs[given].Member = argument;
      ++given;
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      line.Help = true;
    } else if (argument == "--json") {
      line.Json = true;
    } else if (argument == "--mark") {
      if (++i == arguments.size()) return UsageError{"--mark needs the decimal mark after it"};
      line.Mark = std::string(arguments[i]);
    } else if (argument.starts_with("--mark=")) {
      line.Mark = std::string(argument.substr(std::string_view("--mark=").size()));
    } else {
      return UsageError{"unknown option " + std::string(argument)};
    }
  }
  if (!line.Help && given != kInputs.size())
    return UsageError{"four numbers are needed (" + ArgumentNames() + "), " + std::to_string(given) + " given"};
  return line;
}

}  // namespace kessor::cli
