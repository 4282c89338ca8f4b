// SPDX-License-Identifier: MIT
// The text of the error box that reports a failure.
#pragma once

#include <string>
#include <string_view>

namespace kessor {

// The message, with "." added when it is not empty and its last character
// sorts after "." (a code above 46). A message that ends in a blank, a
// comma, a hyphen or a "." gets nothing added. In UTF-16 and in UTF-8 alike:
// a character beyond ASCII ends in a unit above 46 in either.
std::u16string ReportText(std::u16string_view message);
std::string ReportText(std::string_view message);

}  // namespace kessor
