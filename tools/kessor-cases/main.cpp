// kessor-cases: runs the calculation on cases read as JSON Lines from standard
// input and writes one JSON line per input line, in order.
//
//   kessor-cases            answer every line
//   kessor-cases --check    every line also holds "expect"; report the lines
//                           whose answer differs, exit 1 if any does
#include <iostream>
#include <string>
#include <string_view>

#include "case_runner.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const bool check = argc == 2 && std::string_view(argv[1]) == "--check";
  if (argc > 1 && !check) {
    std::cerr << "usage: kessor-cases [--check] < cases.jsonl\n";
    return 2;
  }

  std::string line;
  long lineNumber = 0, failed = 0, passed = 0;
  while (std::getline(std::cin, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!check) {
      std::cout << kessor::RunCaseLine(line) << '\n';
      continue;
    }
    if (line.empty() || line[0] == '#') continue;  // blank lines and comments in case tables
    const kessor::CaseCheck result = kessor::CheckCaseLine(line);
    if (result.Matches) {
      ++passed;
    } else {
      ++failed;
      std::cout << "line " << lineNumber << ": " << line << "\n  got " << result.Answer << '\n';
    }
  }
  if (check) std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
