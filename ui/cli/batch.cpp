// SPDX-License-Identifier: MIT
#include "ui/cli/batch.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/cli/byte_input.h"
#include "ui/cli/capped_line_reader.h"
#include "ui/cli/csv_reader.h"
#include "ui/cli/csv_writer.h"
#include "ui/cli/output_buffer.h"
#include "ui/cli/reply.h"
#include "ui/cli/utf8.h"
#include "ui/cli/window_rules.h"

namespace kessor::cli {
namespace {

using json = nlohmann::ordered_json;

// The names of the four texts, in the window's order, as columns and keys.
constexpr std::array<std::string_view, 4> kInputNames = {"od", "id", "length", "dielectric"};
// What every answer adds after the row's own fields.
constexpr std::array<std::string_view, 4> kAnswerNames = {"gap", "capacitance", "failure", "line"};

// A row that could not be read, or computed, in the words of its answer.
struct RowFailure {
  std::string_view Kind;
  std::string Message;
};

RowFailure RecordFailure(RecordProblem problem) {
  switch (problem) {
    case RecordProblem::StrayQuote:
      return {"EQuoting", "A quote stands inside an unquoted field or after a closing quote; "
                          "the rest of the line was skipped."};
    case RecordProblem::UnclosedQuote:
      return {"EQuoting", "A quoted field is not closed before the end of the input."};
    case RecordProblem::NotUtf8:
      return {"EUtf8", "The row is not valid UTF-8."};
    case RecordProblem::TooLong:
      break;
    case RecordProblem::None:
      break;
  }
  return {"ELineTooLong", "The row is longer than 1 MiB; the rest of its line was skipped."};
}

void AppendNumber(std::string& out, long number) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

void SetInput(TCapacitorInputs& inputs, std::size_t which, std::string_view text) {
  std::array<std::string*, 4> fields = {&inputs.OuterDiameterOfInnerTube, &inputs.InnerDiameterOfOuterTube,
                                        &inputs.Length, &inputs.DielectricConstant};
  fields[which]->assign(text);
}

void FlushBeforeWaiting(void* output) { static_cast<OutputBuffer*>(output)->Flush(); }

int StreamFailure(std::FILE* errors, const char* what, int errorNumber) {
  std::fprintf(errors, "kessor-calc: cannot %s: %s\n", what, std::strerror(errorNumber));
  return kOutputFailed;
}

int HeaderFailure(std::FILE* errors, const std::string& reason) {
  std::fprintf(errors, "kessor-calc: %s\n", reason.c_str());
  return kUsageError;
}

// The end of a batch: the flush of what is left, and the exit code.
int Finish(OutputBuffer& output, const ByteInput& input, bool anyFailed, std::FILE* errors) {
  output.Flush();
  if (output.ErrorNumber() != 0) return StreamFailure(errors, "write the results", output.ErrorNumber());
  if (input.ErrorNumber() != 0) return StreamFailure(errors, "read the rows", input.ErrorNumber());
  return anyFailed ? kCalculationFailed : kDone;
}

int RunCsv(const BatchOptions& options, ByteInput& input, OutputBuffer& output, std::FILE* errors) {
  const char separator = options.Separator;
  CsvReader reader(input, separator);
  CsvRecord record;
  if (!reader.Next(record)) {
    if (input.ErrorNumber() != 0) return StreamFailure(errors, "read the rows", input.ErrorNumber());
    return HeaderFailure(errors, "the input is empty: its first line must name the columns");
  }
  if (record.Problem != RecordProblem::None)
    return HeaderFailure(errors, "the header cannot be read: " + RecordFailure(record.Problem).Message);

  // Where each of the four texts stands in a row.
  std::array<std::optional<std::size_t>, 4> columns;
  const std::size_t fieldCount = record.FieldCount();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < fieldCount; ++i) {
    const std::string_view name = record.Field(i);
    for (const auto& earlier : names)
      if (earlier == name) return HeaderFailure(errors, "the header names the column '" + earlier + "' twice");
    for (const auto answer : kAnswerNames)
      if (name == answer)
        return HeaderFailure(errors, "the header names the column '" + std::string(name) +
                                         "', which the answer adds");
    for (std::size_t k = 0; k < kInputNames.size(); ++k)
      if (name == kInputNames[k]) columns[k] = i;
    names.emplace_back(name);
  }
  for (std::size_t k = 0; k < kInputNames.size(); ++k)
    if (!columns[k])
      return HeaderFailure(errors, "the header names no column '" + std::string(kInputNames[k]) +
                                       "' (it needs od, id, length and dielectric)");

  std::string& out = output.Text();
  for (std::size_t i = 0; i < fieldCount; ++i) {
    AppendCsvField(out, names[i], separator);
    out.push_back(separator);
  }
  for (std::size_t i = 0; i < kAnswerNames.size(); ++i) {
    if (i > 0) out.push_back(separator);
    out.append(kAnswerNames[i]);
  }
  out.push_back('\n');

  // A number shown with the separator as its decimal mark needs quotes.
  const bool numbersQuoted = options.DecimalMark.find(separator) != std::string::npos;
  const auto AppendNumberText = [&](std::string& to, const std::string& text) {
    if (numbersQuoted) {
      AppendCsvField(to, text, separator);
    } else {
      to.append(text);
    }
  };
  TCapacitorInputs inputs;
  bool anyFailed = false;
  std::string failureText;
  while (output.ErrorNumber() == 0 && reader.Next(record)) {
    std::optional<TCapacitorOutputs> outputs;
    failureText.clear();
    if (record.Problem != RecordProblem::None) {
      failureText = RecordFailure(record.Problem).Message;
    } else if (record.FieldCount() != fieldCount) {
      failureText = "The row has " + std::to_string(record.FieldCount()) + " fields where the header has " +
                    std::to_string(fieldCount) + ".";
    } else {
      for (std::size_t k = 0; k < kInputNames.size(); ++k) SetInput(inputs, k, record.Field(*columns[k]));
      outputs = Calculate(inputs, options.DecimalMark);
      if (outputs->Failure) failureText = BoxText(*outputs->Failure);
    }
    if (!failureText.empty()) anyFailed = true;

    // A row that was not read answers with its fields empty.
    if (outputs && record.Plain) {
      out.append(record.Text);
      out.push_back(separator);
    } else {
      for (std::size_t i = 0; i < fieldCount; ++i) {
        if (outputs) AppendCsvField(out, record.Field(i), separator);
        out.push_back(separator);
      }
    }
    if (outputs && outputs->Gap) AppendNumberText(out, *outputs->Gap);
    out.push_back(separator);
    if (outputs && outputs->Capacitance) AppendNumberText(out, *outputs->Capacitance);
    out.push_back(separator);
    if (!failureText.empty()) AppendCsvField(out, failureText, separator);
    out.push_back(separator);
    AppendNumber(out, record.Line);
    out.push_back('\n');
    output.Written();
  }
  return Finish(output, input, anyFailed, errors);
}

// One JSON line's answer, or the failure that stands in for it.
json JsonAnswer(std::string_view line, long number, bool tooLong, const std::string& mark,
                TCapacitorInputs& inputs, bool& failed) {
  json answer = json::object();
  const auto failedRow = [&](std::string_view kind, std::string message) {
    failed = true;
    json failure = {{"kind", kind}, {"message", std::move(message)}};
    return json{{"gap", nullptr}, {"capacitance", nullptr}, {"failure", std::move(failure)}, {"line", number}};
  };
  if (tooLong) return failedRow("ELineTooLong", "The line is longer than 1 MiB; the rest of it was skipped.");
  if (!IsUtf8(line)) return failedRow("EUtf8", "The line is not valid UTF-8.");
  try {
    answer = json::parse(line);
  } catch (const json::parse_error& error) {
    return failedRow("EJson", "The line is not valid JSON (byte " + std::to_string(error.byte) + ").");
  }
  if (!answer.is_object()) return failedRow("EJson", "The line is not a JSON object.");
  for (const auto name : kAnswerNames)
    if (answer.contains(name))
      return failedRow("EJson", "The key \"" + std::string(name) + "\" is one that the answer adds.");
  for (std::size_t k = 0; k < kInputNames.size(); ++k) {
    const auto found = answer.find(kInputNames[k]);
    if (found == answer.end())
      return failedRow("EJson", "The key \"" + std::string(kInputNames[k]) + "\" is missing.");
    if (!found->is_string())
      return failedRow("EJson", "The value of \"" + std::string(kInputNames[k]) + "\" is not a text.");
    SetInput(inputs, k, found->get_ref<const std::string&>());
  }
  const TCapacitorOutputs outputs = Calculate(inputs, mark);
  answer["gap"] = outputs.Gap ? json(*outputs.Gap) : json(nullptr);
  answer["capacitance"] = outputs.Capacitance ? json(*outputs.Capacitance) : json(nullptr);
  if (outputs.Failure) {
    failed = true;
    answer["failure"] = {{"kind", FailureKindName(outputs.Failure->Kind)}, {"message", BoxText(*outputs.Failure)}};
  } else {
    answer["failure"] = nullptr;
  }
  answer["line"] = number;
  return answer;
}

int RunJson(const BatchOptions& options, ByteInput& input, OutputBuffer& output, std::FILE* errors) {
  CappedLineReader reader(input);
  std::string line;
  bool tooLong = false;
  bool anyFailed = false;
  TCapacitorInputs inputs;
  while (output.ErrorNumber() == 0 && reader.Next(line, tooLong)) {
    const json answer = JsonAnswer(line, reader.Line(), tooLong, options.DecimalMark, inputs, anyFailed);
    output.Append(answer.dump(-1, ' ', false, json::error_handler_t::replace));
    output.Text().push_back('\n');
    output.Written();
  }
  return Finish(output, input, anyFailed, errors);
}

}  // namespace

std::optional<char> BatchSeparator(const std::optional<std::string>& chosen, const std::string& decimalMark) {
  if (!chosen) return decimalMark == "," ? ';' : ',';
  if (chosen->size() != 1) return std::nullopt;
  const char c = (*chosen)[0];
  if (static_cast<unsigned char>(c) >= 0x80 || c == '"' || c == '\r' || c == '\n' || c == '\0') return std::nullopt;
  return c;
}

int RunBatch(const BatchOptions& options, int input, int output, std::FILE* errors) {
  OutputBuffer out(output);
  ByteInput in(input, FlushBeforeWaiting, &out);
  in.SkipByteOrderMark();
  return options.Json ? RunJson(options, in, out, errors) : RunCsv(options, in, out, errors);
}

}  // namespace kessor::cli
