// For the fuzz targets: a second reading of number texts, kept plain so that
// it shares nothing with the real one but the rules. The form is checked
// character by character, the digits are accumulated in long double and the
// power of ten is applied with the test suite's plain scaling.
#pragma once

#include <optional>
#include <string_view>

namespace kessor::fuzz {

// The value `text` stands for with `mark` between integer and fraction
// digits, or nothing when the text is not of the accepted form or its value
// does not fit the extended range.
std::optional<long double> PlainRead(std::string_view text, char mark);

}  // namespace kessor::fuzz
