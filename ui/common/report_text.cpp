#include "ui/common/report_text.h"

namespace kessor {

std::u16string ReportText(std::u16string_view message) {
  std::u16string text(message);
  // A character outside the basic plane ends in a low surrogate, which sorts
  // after "." as the character itself does.
  if (!text.empty() && text.back() > u'.') text += u'.';
  return text;
}

}  // namespace kessor
