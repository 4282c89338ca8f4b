#include "case_runner.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "calculation/capacitor.h"
#include "calculation/extended.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"

namespace kessor {
namespace {

// Answers keep their fields in the documented order.
using json = nlohmann::ordered_json;

// A fault in the input line; becomes {"error": ...}.
struct CaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string TextField(const json& input, const char* name) {
  const auto it = input.find(name);
  if (it == input.end()) throw CaseError(std::string("missing field \"") + name + "\"");
  if (!it->is_string()) throw CaseError(std::string("field \"") + name + "\" is not a string");
  return it->get<std::string>();
}

char MarkField(const json& input) {
  if (!input.contains("mark")) return '.';
  const std::string mark = TextField(input, "mark");
  if (mark.size() != 1) throw CaseError("field \"mark\" must be one byte");
  return mark[0];
}

// Parses exactly `digits` hexadecimal digits.
std::uint64_t Hex(const std::string& text, std::size_t digits, const char* name) {
  if (text.size() != digits) throw CaseError(std::string("field \"") + name + "\" must have " + std::to_string(digits) + " hex digits");
  std::uint64_t value = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else throw CaseError(std::string("field \"") + name + "\" is not hexadecimal");
    value = value << 4 | static_cast<unsigned>(d);
  }
  return value;
}

std::string HexOf(std::uint64_t value, int digits) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%0*llX", digits, static_cast<unsigned long long>(value));
  return buffer;
}

std::string ExtendedHex(Extended x) {
  const ExtendedBits bits = ToBits(x);
  return HexOf(bits.SignExponent, 4) + HexOf(bits.Significand, 16);
}

Extended ExtendedFromHex(const std::string& text) {
  if (text.size() != 20) throw CaseError("field \"value\" must have 20 hex digits");
  ExtendedBits bits;
  bits.SignExponent = static_cast<std::uint16_t>(Hex(text.substr(0, 4), 4, "value"));
  bits.Significand = Hex(text.substr(4), 16, "value");
  return FromBits(bits);
}

json FailureJson(const TCalcFailure& failure) {
  return {{"kind", std::string(FailureKindName(failure.Kind))}, {"message", failure.Message}};
}

json Optional(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

json Calc(const json& input) {
  const TCapacitorInputs inputs{TextField(input, "od"), TextField(input, "id"), TextField(input, "length"),
                                TextField(input, "eps")};
  const TCapacitorOutputs outputs = CalculateCapacitor(inputs, MarkField(input));
  return {{"gap", Optional(outputs.Gap)},
          {"capacitance", Optional(outputs.Capacitance)},
          {"failure", outputs.Failure ? FailureJson(*outputs.Failure) : json(nullptr)}};
}

json Read(const json& input) {
  const Result<Extended> result = ReadNumber(TextField(input, "text"), MarkField(input));
  if (!result.Ok()) return {{"failure", FailureJson(result.Failure())}};
  return {{"value", ExtendedHex(result.Value())}};
}

json Show(const json& input) {
  return {{"text", ShowNumber(ExtendedFromHex(TextField(input, "value")), MarkField(input))}};
}

json Round(const json& input) {
  const std::uint64_t bits = Hex(TextField(input, "value"), 16, "value");
  double C;
  static_assert(sizeof C == sizeof bits);
  std::memcpy(&C, &bits, sizeof C);
  const Result<double> result = RoundToThousandths(C);
  if (!result.Ok()) return {{"failure", FailureJson(result.Failure())}};
  std::uint64_t out;
  const double value = result.Value();
  std::memcpy(&out, &value, sizeof out);
  return {{"value", HexOf(out, 16)}};
}

json Answer(const json& input) {
  if (!input.is_object()) throw CaseError("a case must be a JSON object");
  const std::string op = TextField(input, "op");
  if (op == "calc") return Calc(input);
  if (op == "read") return Read(input);
  if (op == "show") return Show(input);
  if (op == "round") return Round(input);
  throw CaseError("unknown op \"" + op + "\"");
}

json AnswerLine(std::string_view line, json* parsed) {
  try {
    *parsed = json::parse(line);
    return Answer(*parsed);
  } catch (const json::exception& e) {
    return {{"error", e.what()}};
  } catch (const CaseError& e) {
    return {{"error", e.what()}};
  }
}

// Texts come from valid JSON, but a text cut inside a character must not stop the tool.
std::string Dump(const json& answer) { return answer.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string RunCaseLine(std::string_view line) {
  json parsed;
  return Dump(AnswerLine(line, &parsed));
}

CaseCheck CheckCaseLine(std::string_view line) {
  json parsed;
  const json answer = AnswerLine(line, &parsed);
  // Compared as values: the order of the fields in a table does not matter.
  const auto unordered = [](const json& value) { return nlohmann::json::parse(value.dump()); };
  const bool matches = parsed.is_object() && parsed.contains("expect") && unordered(parsed["expect"]) == unordered(answer);
  return {Dump(answer), matches};
}

}  // namespace kessor
