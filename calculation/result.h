// SPDX-License-Identifier: MIT
// A value or the failure that took its place.
#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "calculation/failure.h"

namespace kessor {

template <typename T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(TCalcFailure failure) : state_(std::move(failure)) {}

  bool Ok() const { return state_.index() == 0; }
  const T& Value() const { return std::get<0>(state_); }
  const TCalcFailure& Failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, TCalcFailure> state_;
};

}  // namespace kessor
