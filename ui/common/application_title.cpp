// SPDX-License-Identifier: MIT
#include "ui/common/application_title.h"

namespace kessor {
namespace {

std::u16string_view FileName(std::u16string_view path, PathStyle style) {
  const std::u16string_view separators = style == PathStyle::Windows ? u"\\/:" : u"/";
  const std::size_t last = path.find_last_of(separators);
  return last == std::u16string_view::npos ? path : path.substr(last + 1);
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string ApplicationTitleFrom(std::u16string_view programPath, PathStyle style, LowerCaseFunction toLower) {
  std::u16string_view name = FileName(programPath, style);
  name = name.substr(0, name.find(u'.'));
  if (name.empty()) return {};
  const std::size_t first = name.size() > 1 && IsHighSurrogate(name[0]) && IsLowSurrogate(name[1]) ? 2 : 1;
  return std::u16string(name.substr(0, first)) + toLower(name.substr(first));
}

}  // namespace kessor
