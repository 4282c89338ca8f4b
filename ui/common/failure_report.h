// SPDX-License-Identifier: MIT
// The report of a failure that left an event handler, the same in every
// window program: its kind, its message and the text of the error box.
// Each window program shows the text in a box of its own.
#pragma once

#include <exception>
#include <optional>
#include <string>

namespace kessor {

struct TFailureReport {
  // The failure's kind: "EConvertError", "EZeroDivide", "EInvalidOp" or
  // "EOverflow" for a failure of the calculation, "Exception" for any other
  // standard exception, "Unknown" for anything else that was thrown.
  std::string Kind;
  // In UTF-8: the calculation's message, an exception's what(), or
  // "Unknown failure".
  std::string Message;
  // What the error box says: the message with the "." rule applied (see
  // ReportText).
  std::string Text;
};

// The report of `failure`, which a handler's guard caught and left. Sets the
// floating-point mode again first, so that nothing of a failed step carries
// over to the next Calculate.
TFailureReport FailureReport(const std::exception_ptr& failure) noexcept;

// Runs `handler`; gives the report of the failure that leaves it, or none.
// The report is made after the catch has ended, so that no exception is in
// flight while the window program shows it.
template <class Handler>
std::optional<TFailureReport> RunReporting(Handler&& handler) noexcept {
  std::exception_ptr failure;
  try {
    handler();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) return std::nullopt;
  return FailureReport(failure);
}

}  // namespace kessor
