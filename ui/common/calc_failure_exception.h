// SPDX-License-Identifier: MIT
// The exception that carries a failure of the calculation out of the click
// handler to the application's central error reporting.
#pragma once

#include <exception>
#include <utility>

#include "calculation/failure.h"

namespace kessor {

class ECalcFailure : public std::exception {
 public:
  explicit ECalcFailure(TCalcFailure failure) : failure_(std::move(failure)) {}

  const TCalcFailure& Failure() const noexcept { return failure_; }
  const char* what() const noexcept override { return failure_.Message.c_str(); }

 private:
  TCalcFailure failure_;
};

}  // namespace kessor
