// SPDX-License-Identifier: MIT
// The fixed inputs every benchmark runs on: the same texts and values for the
// program's conversions and for the standard-library routines set beside them,
// in groups, and all groups together as the mix.
#pragma once

#include <string>
#include <vector>

#include "calculation/capacitor.h"
#include "ui/common/inputs.h"

namespace kessor::bench {

template <typename T>
struct InputGroup {
  std::string Name;
  std::vector<T> Items;
};

// The inputs' default texts, in their order.
inline std::vector<std::string> DefaultTexts() {
  std::vector<std::string> texts;
  for (const Input& input : kInputs) texts.emplace_back(input.DefaultText);
  return texts;
}

// Texts to read with "." as the decimal mark.
inline const std::vector<InputGroup<std::string>>& ReadTextGroups() {
  static const std::vector<InputGroup<std::string>> groups = {
      {"start-up", DefaultTexts()},
      // more digits than 64 bits hold
      {"long", {"3.14159265358979323846264338327950288419716939937510",
                "0.1000000000000000055511151231257827021181583404541015625"}},
      // inside and beyond the double range
      {"exponents", {"6.02214076E23", "1.5e300", "1E4931", "2.5E-300", "1e-4900"}},
      // a word, a comma under a point mark, the empty text, a tab, and a value
      // beyond the extended range
      {"rejected", {"abc", "12,7", "", "12.7\t", "1E4999"}},
  };
  return groups;
}

// Values to show.
inline const std::vector<InputGroup<long double>>& ShowValueGroups() {
  static const std::vector<InputGroup<long double>> groups = {
      // what the start-up inputs and their neighbours give
      {"fixed", {2.286L, 163.677, 1636.775, 0.281500000000001L, -163.677}},
      {"scientific", {4.99999999997031E-6L, 8.18387294583465E15L, 1.5E20L, 1E-5L}},
      {"beyond-double", {5E309L, 1E4000L}},
      // below the double range, and a zero
      {"tiny", {9.99E-206L, 1E-4000L, 0.0L}},
  };
  return groups;
}

// Every group's items in one list, the groups in order.
template <typename T>
InputGroup<T> Mix(const std::vector<InputGroup<T>>& groups) {
  InputGroup<T> mix{"mix", {}};
  for (const InputGroup<T>& g : groups) mix.Items.insert(mix.Items.end(), g.Items.begin(), g.Items.end());
  return mix;
}

// The start-up inputs (DefaultInputs() of ui/common/inputs.h), and inputs
// that fail after the gap is shown (an empty length field).
inline TCapacitorInputs FailingInputs() {
  TCapacitorInputs inputs = DefaultInputs();
  inputs.Length.clear();
  return inputs;
}

}  // namespace kessor::bench
