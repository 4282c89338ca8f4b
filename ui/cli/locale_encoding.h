// SPDX-License-Identifier: MIT
// The character encoding of the user's locale (LC_ALL, LC_CTYPE, LANG), in
// which kessor-calc reads its arguments and writes its text, as the window
// reads what is typed into it: converted to UTF-8 on the way in and back on
// the way out. A locale in UTF-8, and the C locale (whose ASCII is taken as
// UTF-8, as the window takes it), need no conversion: bytes pass as they are.
#pragma once

#include <string>
#include <string_view>

namespace kessor::cli {

class LocaleEncoding {
 public:
  // The encoding of the locale the environment names; the process's own
  // locale is left as it is.
  static LocaleEncoding FromEnvironment();
  // An encoding by its iconv name ("ISO-8859-1", "GB18030", "UTF-8").
  explicit LocaleEncoding(std::string name);

  bool PassesBytes() const { return passes_; }
  // Text in the encoding as UTF-8; a byte sequence that is not a character
  // of it becomes U+FFFD.
  std::string ToUtf8(std::string_view bytes) const;
  // UTF-8 in the encoding; a character it cannot write becomes "?".
  std::string FromUtf8(std::string_view text) const;

 private:
  std::string name_;
  bool passes_ = true;
};

}  // namespace kessor::cli
