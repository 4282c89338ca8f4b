// A second, deliberately plain writing of the number conversions and the
// calculation, used only to check the real ones on random inputs.
//
// It shares no code with them: it reads with a regular expression, keeps the
// digits in a long double from the first digit on, builds its powers of ten
// with strtold, detects every failing condition by testing values (never by
// flags), computes the logarithm with logl and formats the digits as a string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kessor::reference {

long double Scale(long double x, std::int64_t p);
std::optional<long double> Read(const std::string& text, char mark);
std::string Show(long double x, char mark);

struct Outputs {
  std::optional<std::string> Gap, Capacitance;
  std::string Failure;  // empty, or the failure kind's name
};
Outputs Calculate(const std::string& od, const std::string& id, const std::string& length, const std::string& eps,
                  char mark);

}  // namespace kessor::reference
