#include "ui/common/report_text.h"

#include <type_traits>

namespace kessor {
namespace {

// A character that does not fit one code unit ends in a unit above "." in
// both encodings (a low surrogate, a UTF-8 continuation byte), as the
// character itself sorts after it: the last unit decides.
template <typename Char>
std::basic_string<Char> WithPoint(std::basic_string_view<Char> message) {
  std::basic_string<Char> text(message);
  if (!text.empty() && static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(text.back())) > U'.')
    text += Char('.');
  return text;
}

}  // namespace

std::u16string ReportText(std::u16string_view message) { return WithPoint(message); }

std::string ReportText(std::string_view message) { return WithPoint(message); }

}  // namespace kessor
