// SPDX-License-Identifier: MIT
#include "ui/cli/geometry_warning.h"

#include <vector>

#include "calculation/read_number.h"

namespace kessor::cli {

std::optional<std::string> GeometryWarning(const TCapacitorInputs& inputs, std::string_view decimalMark) {
  const Extended zero = FromInt64(0);
  std::vector<std::string_view> reasons;
  const Result<Extended> od = ReadNumber(inputs.OuterDiameterOfInnerTube, decimalMark);
  const Result<Extended> id = ReadNumber(inputs.InnerDiameterOfOuterTube, decimalMark);
  if (od.Ok() && id.Ok() && !(od.Value() < id.Value())) reasons.push_back("ID is not above OD");
  auto notPositive = [&](const Result<Extended>& value, std::string_view what) {
    if (value.Ok() && !(zero < value.Value())) reasons.push_back(what);
  };
  notPositive(od, "OD is not above 0");
  notPositive(id, "ID is not above 0");
  notPositive(ReadNumber(inputs.Length, decimalMark), "the length is not above 0");
  notPositive(ReadNumber(inputs.DielectricConstant, decimalMark), "the dielectric constant is not above 0");
  if (reasons.empty()) return std::nullopt;
  std::string text = "the geometry is not physical: ";
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    if (i > 0) text += ", ";
    text += reasons[i];
  }
  return text;
}

}  // namespace kessor::cli
