#include "calculation/failure.h"

namespace kessor {

std::string_view FailureKindName(TFailureKind kind) {
  switch (kind) {
    case TFailureKind::EConvertError: return "EConvertError";
    case TFailureKind::EZeroDivide: return "EZeroDivide";
    case TFailureKind::EInvalidOp: return "EInvalidOp";
    case TFailureKind::EOverflow: return "EOverflow";
  }
  return "EInvalidOp";
}

TCalcFailure FloatingPointFailure(TFailureKind kind) {
  switch (kind) {
    case TFailureKind::EZeroDivide: return {kind, "Floating point division by zero"};
    case TFailureKind::EOverflow: return {kind, "Floating point overflow"};
    case TFailureKind::EInvalidOp:
    case TFailureKind::EConvertError: break;
  }
  return {TFailureKind::EInvalidOp, "Invalid floating point operation"};
}

TCalcFailure ConvertFailure(std::string_view text) {
  static constexpr std::string_view kBefore = "'";
  static constexpr std::string_view kAfter = "' is not a valid floating point value";
  std::string message;
  message.reserve(kBefore.size() + text.size() + kAfter.size());
  message.append(kBefore).append(text).append(kAfter);
  return {TFailureKind::EConvertError, std::move(message)};
}

}  // namespace kessor
