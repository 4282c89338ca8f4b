// SPDX-License-Identifier: MIT
#include "ui/cli/command_line.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "ui/common/inputs.h"

namespace kessor::cli {
namespace {

// The inputs --solve can solve for, by their keys in the inputs' description.
struct SolvedRow {
  SolvedInput Solved;
  std::string TCapacitorInputs::*Member;
};
constexpr std::array<SolvedRow, 3> kSolvable = {{
    {SolvedInput::OuterDiameter, &TCapacitorInputs::OuterDiameterOfInnerTube},
    {SolvedInput::InnerDiameter, &TCapacitorInputs::InnerDiameterOfOuterTube},
    {SolvedInput::Length, &TCapacitorInputs::Length},
}};

const Input& InputFor(SolvedInput solved) {
  for (const SolvedRow& row : kSolvable)
    if (row.Solved == solved)
      for (const Input& input : kInputs)
        if (input.Member == row.Member) return input;
  return kInputs[0];
}

std::optional<SolvedInput> SolvedNamed(std::string_view name) {
  for (const SolvedRow& row : kSolvable)
    if (SolvedName(row.Solved) == name) return row.Solved;
  return std::nullopt;
}

std::string UnitList() {
  std::string names;
  for (std::string_view name : UnitNames()) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

}  // namespace

std::string ArgumentNames() {
  std::string names;
  for (const Input& input : kInputs) {
    if (!names.empty()) names += ' ';
    names += input.Argument;
  }
  return names;
}

std::string_view SolvedName(SolvedInput solved) { return InputFor(solved).Key; }

std::variant<CommandLine, UsageError> ReadCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  std::vector<std::string_view> texts;
  std::optional<std::string> solve, unit, capacitance;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // An option with a value: "--name VALUE" or "--name=VALUE".
    const std::string_view name = argument.substr(0, argument.find('='));
    std::optional<std::string>* valued = nullptr;
    std::string_view what;
    if (name == "--mark") valued = &line.Mark, what = "the decimal mark";
    if (name == "--unit") valued = &unit, what = "the unit";
    if (name == "--solve") valued = &solve, what = "od, id or length";
    if (name == "--capacitance") valued = &capacitance, what = "the capacitance in pF";
    if (name == "--separator") valued = &line.Separator, what = "the separator";

    if (optionsEnded || !argument.starts_with("--")) {
      texts.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (valued != nullptr) {
      if (name.size() < argument.size()) {
        *valued = std::string(argument.substr(name.size() + 1));
      } else if (++i == arguments.size()) {
        return UsageError{std::string(name) + " needs " + std::string(what) + " after it"};
      } else {
        *valued = std::string(arguments[i]);
      }
    } else if (argument == "--help") {
      line.Help = true;
    } else if (argument == "--version") {
      line.Version = true;
    } else if (argument == "--json") {
      line.Json = true;
    } else if (argument == "--batch") {
      line.Batch = true;
    } else if (argument == "--all") {
      line.All = true;
    } else if (argument == "--er" || argument == "--vf") {
      const DielectricForm form =
          argument == "--er" ? DielectricForm::RelativePermittivity : DielectricForm::VelocityFactor;
      if (line.Dielectric != DielectricForm::Permittivity && line.Dielectric != form)
        return UsageError{"--er and --vf exclude each other"};
      line.Dielectric = form;
    } else {
      return UsageError{"unknown option " + std::string(argument)};
    }
  }
  if (unit) {
    line.Unit = UnitNamed(*unit);
    if (!line.Unit) return UsageError{"'" + *unit + "' is not a unit (--unit takes " + UnitList() + ")"};
  }
  if (solve) {
    line.Solve = SolvedNamed(*solve);
    if (!line.Solve) return UsageError{"'" + *solve + "' cannot be solved for (--solve takes od, id or length)"};
    if (!capacitance) return UsageError{"--solve needs the capacitance wanted: --capacitance C"};
    line.Capacitance = *capacitance;
  } else if (capacitance) {
    return UsageError{"--capacitance goes with --solve"};
  }
  if (line.Separator && !line.Batch) return UsageError{"--separator goes with --batch"};
  if (line.Help || line.Version) return line;
  if (line.Batch) {
    // The rows name their own columns: er or vf in place of dielectric.
    if (line.Solve) return UsageError{"--solve does not go with --batch"};
    if (line.Dielectric != DielectricForm::Permittivity)
      return UsageError{"with --batch, a column named er or vf gives the dielectric in that form"};
    if (!texts.empty()) return UsageError{"--batch reads the rows from standard input and takes no numbers"};
    return line;
  }

  // The texts in the inputs' order, the solved one left out.
  std::vector<const Input*> wanted;
  std::string names;
  for (const Input& input : kInputs) {
    if (line.Solve && input.Member == InputFor(*line.Solve).Member) continue;
    wanted.push_back(&input);
    names += (names.empty() ? "" : " ") + std::string(input.Argument);
  }
  if (texts.size() != wanted.size()) {
    const std::string count = wanted.size() == 4 ? "four" : "three";
    return UsageError{count + " numbers are needed (" + names + "), " + std::to_string(texts.size()) + " given"};
  }
  for (std::size_t k = 0; k < texts.size(); ++k) line.Inputs.*wanted[k]->Member = texts[k];
  return line;
}

}  // namespace kessor::cli
