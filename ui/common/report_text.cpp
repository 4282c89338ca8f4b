// SPDX-License-Identifier: MIT
#include "ui/common/report_text.h"

#include <type_traits>

namespace kessor {
namespace {

template <class Char>
std::basic_string<Char> WithReportPoint(std::basic_string_view<Char> message) {
  std::basic_string<Char> text(message);
  // A character outside the basic plane ends in a low surrogate, and one
  // beyond ASCII in UTF-8 in a continuation byte: both sort after "." as the
  // character itself does.
  if (!text.empty() && static_cast<std::make_unsigned_t<Char>>(text.back()) > u'.') text += Char('.');
  return text;
}

}  // namespace

std::u16string ReportText(std::u16string_view message) { return WithReportPoint(message); }
std::string ReportText(std::string_view message) { return WithReportPoint(message); }

}  // namespace kessor
