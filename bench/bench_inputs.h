// The fixed inputs every benchmark runs on: the same texts and values for the
// program's conversions and for the standard-library routines set beside them.
#pragma once

#include <string>
#include <vector>

#include "calculation/capacitor.h"

namespace kessor::bench {

// Texts to read with "." as the decimal mark: the four start-up values, long
// fractions, large and small exponents, and texts that are rejected.
inline const std::vector<std::string>& ReadTexts() {
  static const std::vector<std::string> texts = {
      // the start-up values
      "12.7", "17.272", "100", "80.1",
      // long fractions (more digits than 64 bits hold)
      "3.14159265358979323846264338327950288419716939937510",
      "0.1000000000000000055511151231257827021181583404541015625",
      // large and small exponents, inside and beyond the double range
      "6.02214076E23", "1.5e300", "1E4931", "2.5E-300", "1e-4900",
      // rejected: a word, a comma under a point mark, the empty text, a tab,
      // and a value beyond the extended range
      "abc", "12,7", "", "12.7\t", "1E4999",
  };
  return texts;
}

// Values to show: results like the start-up gap and capacitance, values shown
// in scientific form, values beyond the double range, and tiny values.
inline const std::vector<long double>& ShowValues() {
  static const std::vector<long double> values = {
      // fixed notation, as the start-up inputs and their neighbours give
      2.286L, 163.677, 1636.775, 0.281500000000001L, -163.677,
      // scientific form
      4.99999999997031E-6L, 8.18387294583465E15L, 1.5E20L, 1E-5L,
      // beyond the double range
      5E309L, 1E4000L,
      // tiny: below the double range, and a zero
      9.99E-206L, 1E-4000L, 0.0L,
  };
  return values;
}

// The start-up inputs, and inputs that fail after the gap is shown (an empty
// length field).
inline TCapacitorInputs DefaultInputs() { return {"12.7", "17.272", "100", "80.1"}; }
inline TCapacitorInputs FailingInputs() { return {"12.7", "17.272", "", "80.1"}; }

}  // namespace kessor::bench
