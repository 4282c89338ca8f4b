// SPDX-License-Identifier: MIT
// What kessor-calc is asked to do, read from its arguments.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "calculation/capacitor.h"

namespace kessor::cli {

struct CommandLine {
  bool Help = false;
  bool Json = false;
  std::optional<std::string> Mark;  // as given to --mark; the locale's mark when absent
  TCapacitorInputs Inputs;          // the four texts as given
};

// Why the arguments cannot be run, said in a few words.
struct UsageError {
  std::string Reason;
};

// The names of the texts in the order they are given: "OD ID LENGTH DIELECTRIC".
std::string ArgumentNames();

// --json, --mark C (or --mark=C) and --help may stand anywhere, and "--" ends
// them. Every other argument is one of the four texts, in the order OD, ID,
// length, dielectric constant, passed on exactly as given: "-12.7" is a text,
// and so is "" or " 5 ". An argument that begins with "--" and is none of
// the options is an error, as is any number of texts but four (unless --help
// is given, which asks for nothing else).
std::variant<CommandLine, UsageError> ReadCommandLine(std::span<const std::string_view> arguments);

}  // namespace kessor::cli
