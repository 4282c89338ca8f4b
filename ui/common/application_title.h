// The application's title, taken from its program file's name.
#pragma once

#include <string>
#include <string_view>

namespace kessor {

// `fileName` is the program file's name without its directory, in UTF-16:
// it is cut at its first ".", and every character after the first is turned
// to lower case by `toLower` (the window system's own rule), the first kept
// as it is. "KESSOR1.EXE" gives "Kessor1".
template <class ToLower>
std::u16string ApplicationTitleFrom(std::u16string_view fileName, ToLower toLower) {
  fileName = fileName.substr(0, fileName.find(u'.'));
  if (fileName.empty()) return {};
  // The first character is one unit, or two when it is a surrogate pair.
  const bool pair = fileName.size() > 1 && fileName[0] >= 0xD800 && fileName[0] < 0xDC00 &&
                    fileName[1] >= 0xDC00 && fileName[1] < 0xE000;
  const std::size_t first = pair ? 2 : 1;
  return std::u16string(fileName.substr(0, first)) + std::u16string(toLower(fileName.substr(first)));
}

}  // namespace kessor
