// SPDX-License-Identifier: MIT
// The case tables (tests/cases/*.jsonl), each one parameterised test: every
// case line's answer is the one it expects. Blank lines and lines starting
// with '#' are comments; the comment before a case names it in a report.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_runner.h"

namespace kessor {
namespace {

// The names of the tables, every *.jsonl in the folder, in order.
std::vector<std::string> Tables() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(KESSOR_CASE_TABLES, error)) {
    if (entry.path().extension() == ".jsonl") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class CaseTable : public testing::TestWithParam<std::string> {};

TEST_P(CaseTable, EveryCaseGivesTheAnswerItExpects) {
  const std::string path = std::string(KESSOR_CASE_TABLES) + "/" + GetParam() + ".jsonl";
  std::ifstream table(path, std::ios::binary);
  ASSERT_TRUE(table) << "cannot open " << path;
  std::string line, comment;
  int lineNumber = 0, cases = 0;
  while (std::getline(table, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') {
      comment = line;
      continue;
    }
    ++cases;
    const CaseCheck check = CheckCaseLine(line);
    EXPECT_TRUE(check.Matches) << path << ":" << lineNumber << " " << comment << "\n  " << line << "\n  got "
                               << check.Answer;
  }
  EXPECT_GT(cases, 0) << path << " holds no case";
}

INSTANTIATE_TEST_SUITE_P(Tables, CaseTable, testing::ValuesIn(Tables()),
                         [](const testing::TestParamInfo<std::string>& table) { return table.param; });

}  // namespace
}  // namespace kessor
