// SPDX-License-Identifier: MIT
// The case tool's answers to lines it cannot run, and its exact output form.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "calculation/extended.h"
#include "case_runner.h"

namespace kessor {
namespace {

TEST(CaseRunner, AnswersTheDocumentedForms) {
  EXPECT_EQ(RunCaseLine(R"({"op":"calc","od":"12.7","id":"17.272","length":"100","eps":"80.1","mark":"."})"),
            R"({"gap":"2.286","capacitance":"163.677","failure":null})");
  EXPECT_EQ(RunCaseLine(R"({"op":"read","text":" 12.7 ","mark":"."})"), R"({"value":"4002CB33333333333333"})");
  EXPECT_EQ(RunCaseLine(R"({"op":"show","value":"3FFF8000000000000000","mark":","})"), R"({"text":"1"})");
  EXPECT_EQ(RunCaseLine(R"({"op":"round","value":"406475ADBE527290"})"), R"({"value":"406475A9FBE76C8B"})");
}

TEST(CaseRunner, BadLinesGetAnErrorAndNothingElse) {
  using namespace std::string_view_literals;
  for (const std::string_view line :
       {""sv, "not json"sv, "[1]"sv, R"({"op":"calc","od":"1"})"sv, R"({"op":"read","text":5})"sv,
        R"({"op":"show","value":"12"})"sv, R"({"op":"read","text":"1","mark":".."})"sv,
        R"({"op":"read","text":"1","mark":""})"sv, R"({"op":"read","text":"1","mark":"\u00b7\u00b7"})"sv, R"({"op":"fly"})"sv,
        // a raw NUL would end the parser's input early and leave a valid case
        "{\"op\":\"read\",\"text\":\"1\"}\0garbage"sv,
        // a valid case carrying a field nested far deeper than any case line
        R"({"op":"read","text":"1","x":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})"sv}) {
    const std::string answer = RunCaseLine(line);
    EXPECT_EQ(answer.rfind(R"({"error":)", 0), 0u) << line << " -> " << answer;
  }
}

TEST(CaseRunner, CaseLinesNestedAsDeepAsTheTablesAreRun) {
  const CaseCheck result = CheckCaseLine(
      R"({"op":"calc","od":"12.7","id":"12.7","length":"100","eps":"80.1",)"
      R"("expect":{"gap":"0","capacitance":null,"failure":{"kind":"EZeroDivide","message":"Floating point division by zero"}}})");
  EXPECT_TRUE(result.Matches) << result.Answer;
}

// Of the two answers a case states for the two logarithms, the one of this
// build's logarithm counts, and only that one.
TEST(CaseRunner, ACaseWithAnAnswerPerLogarithmIsCheckedAgainstThisBuildsOne) {
  const std::string right = R"({"gap":"2.286","capacitance":"163.677","failure":null})";
  const std::string wrong = R"({"gap":"2.286","capacitance":"163.678","failure":null})";
  const std::string ours = KESSOR_EXTENDED_IS_SOFTWARE ? "software" : "processor";
  const std::string theirs = KESSOR_EXTENDED_IS_SOFTWARE ? "processor" : "software";
  auto check = [&](const std::string& our, const std::string& their) {
    return CheckCaseLine(R"({"op":"calc","od":"12.7","id":"17.272","length":"100","eps":"80.1","expect_by_logarithm":{")" +
                         ours + "\":" + our + ",\"" + theirs + "\":" + their + "}}")
        .Matches;
  };
  EXPECT_TRUE(check(right, wrong));
  EXPECT_FALSE(check(wrong, right));
  EXPECT_FALSE(CheckCaseLine(R"({"op":"calc","od":"12.7","id":"17.272","length":"100","eps":"80.1"})").Matches);
}

TEST(CaseRunner, TextsPassThroughUnchanged) {
  EXPECT_EQ(RunCaseLine(R"({"op":"read","text":"\t\"µ%s"})"),
            R"({"failure":{"kind":"EConvertError","message":"'\t\"µ%s' is not a valid floating point value"}})");
}

}  // namespace
}  // namespace kessor
