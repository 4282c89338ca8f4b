// SPDX-License-Identifier: MIT
#include "ui/cli/reply.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "ui/cli/window_rules.h"

namespace kessor::cli {
namespace {

// The fields keep the order in which the window fills them.
using json = nlohmann::ordered_json;

json TextOrNull(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

std::string JsonLine(const TCapacitorOutputs& outputs) {
  json failure = nullptr;
  if (outputs.Failure)
    failure = {{"kind", std::string(FailureKindName(outputs.Failure->Kind))},
               {"message", BoxText(*outputs.Failure)}};
  const json line = {
      {"gap", TextOrNull(outputs.Gap)}, {"capacitance", TextOrNull(outputs.Capacitance)}, {"failure", failure}};
  // A text typed in a locale that is not UTF-8 keeps its place, its bytes
  // that are not UTF-8 each shown as U+FFFD.
  return line.dump(-1, ' ', false, json::error_handler_t::replace) + '\n';
}

std::string TextLines(const TCapacitorOutputs& outputs) {
  std::string lines;
  if (outputs.Gap) lines += "gap " + *outputs.Gap + '\n';
  if (outputs.Capacitance) lines += "capacitance " + *outputs.Capacitance + '\n';
  return lines;
}

}  // namespace

Reply ResultReply(const TCapacitorOutputs& outputs, bool json) {
  Reply reply{json ? JsonLine(outputs) : TextLines(outputs), "", kDone};
  if (outputs.Failure) {
    reply.Err = BoxText(*outputs.Failure) + '\n';
    reply.ExitCode = kCalculationFailed;
  }
  return reply;
}

}  // namespace kessor::cli
