// SPDX-License-Identifier: MIT
// Runs the calculation on one case given as a line of JSON and answers with
// one line of JSON: the command-line case tool's whole logic.
//
//   {"op":"calc","od":"12.7","id":"17.272","length":"100","eps":"80.1","mark":"."}
//     -> {"gap":"2.286","capacitance":"163.677","failure":null}
//   {"op":"read","text":" 12.7 ","mark":"."}   -> {"value":"4002CB33333333333333"}
//   {"op":"show","value":"3FFF8000000000000000","mark":","} -> {"text":"1"}
//   {"op":"round","value":"<16 hex digits of a double>"}    -> {"value":"<16 hex digits>"}
//
// A failure answers {"failure":{"kind":"EConvertError","message":"..."}}; a
// line that cannot be run answers {"error":"..."}: one that is not JSON, holds
// a raw NUL, nests more than 8 deep or needs more memory than there is.
// "mark", one character ("," or "\u00b7"), may be left out and is then ".".
// Further fields are ignored.
#pragma once

#include <string>
#include <string_view>

namespace kessor {

// The answer to one input line, without a line end.
std::string RunCaseLine(std::string_view line);

// For a line that also holds "expect": the answer, and whether it equals the
// expected answer (compared as JSON values, not as text). A case whose answer
// depends on the logarithm's last bit holds "expect_by_logarithm" instead,
// with the answer of each: {"processor": ..., "software": ...}; the build's
// own logarithm decides which one counts.
struct CaseCheck {
  std::string Answer;
  bool Matches;
};
CaseCheck CheckCaseLine(std::string_view line);

}  // namespace kessor
