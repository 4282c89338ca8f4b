// The text of an error box: the failure's message, with a "." appended when
// its last character sorts after "." (a code above 46).
#pragma once

#include <string>
#include <string_view>

namespace kessor {

// UTF-16, the form both windows hold their texts in. A message ending in any
// character beyond ASCII (its last unit above 46 either way) gets the ".".
inline std::u16string ReportText(std::u16string_view message) {
  std::u16string text(message);
  if (!text.empty() && text.back() > u'.') text += u'.';
  return text;
}

}  // namespace kessor
