// The text of the error box that reports a failure.
#pragma once

#include <string>
#include <string_view>

namespace kessor {

// The message, with "." added when it is not empty and its last character
// sorts after "." (a code above 46). A message that ends in a blank, a
// comma, a hyphen or a "." gets nothing added.
std::u16string ReportText(std::u16string_view message);

// The same for a message in UTF-8, as the calculation gives it and a
// terminal shows it. Its bytes are kept as they are, even where they are not
// UTF-8.
std::string ReportText(std::string_view message);

}  // namespace kessor
