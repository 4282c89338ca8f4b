// SPDX-License-Identifier: MIT
// The program's title from the name of its program file.
#include "ui/common/application_title.h"

#include <gtest/gtest.h>

namespace {

using kessor::PathStyle;

// A lower-case rule as the platforms have it: it knows letters beyond ASCII,
// and a lone surrogate, which is no character, comes back as U+FFFD. So a
// title that handed half of a surrogate pair to it would show the damage.
std::u16string PlatformLower(std::u16string_view text) {
  std::u16string lower;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      lower += c;
      lower += text[++i];
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      lower += u'\uFFFD';
    } else if ((c >= u'A' && c <= u'Z') || (c >= u'\u00C0' && c <= u'\u00DE' && c != u'\u00D7')) {
      lower += static_cast<char16_t>(c + 0x20);
    } else {
      lower += c;
    }
  }
  return lower;
}

struct TitleCase {
  std::u16string_view Path;
  PathStyle Style;
  std::u16string_view Title;
};

const TitleCase kTitleCases[] = {
    {u"KESSOR1.EXE", PathStyle::Windows, u"Kessor1"},
    {u"C:\\Program Files\\Kessor\\KESSOR1.EXE", PathStyle::Windows, u"Kessor1"},
    {u"C:/Kessor/KESSOR1.EXE", PathStyle::Windows, u"Kessor1"},
    {u"C:KESSOR1.EXE", PathStyle::Windows, u"Kessor1"},
    {u"\\\\server\\share\\kessor1.exe", PathStyle::Windows, u"kessor1"},
    {u"/usr/bin/Kessor1", PathStyle::Posix, u"Kessor1"},
    {u"build/ui/KESSOR1", PathStyle::Posix, u"Kessor1"},
    // On POSIX a backslash is a character of the name, not a separator.
    {u"/tmp/A\\B.exe", PathStyle::Posix, u"A\\b"},
    {u"/tmp/KESSOR1.tar.gz", PathStyle::Posix, u"Kessor1"},
    {u"/tmp/.KESSOR1", PathStyle::Posix, u""},
    {u"/tmp/K", PathStyle::Posix, u"K"},
    {u"/tmp/", PathStyle::Posix, u""},
    {u"", PathStyle::Posix, u""},
    {u"/tmp/kESSOR1", PathStyle::Posix, u"kessor1"},              // the first stays as it is
    {u"/tmp/\u00C4RGER.EXE", PathStyle::Posix, u"\u00C4rger"},
    {u"/tmp/\U0001D400BC", PathStyle::Posix, u"\U0001D400bc"},    // a first character of two code units
    {u"C:\\\U0001D400BC.EXE", PathStyle::Windows, u"\U0001D400bc"},
};

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstPointWithTheRestInLowerCase) {
  for (const TitleCase& c : kTitleCases) {
    SCOPED_TRACE(std::string(c.Path.begin(), c.Path.end()));
    EXPECT_EQ(kessor::ApplicationTitleFrom(c.Path, c.Style, PlatformLower), c.Title);
  }
}

}  // namespace
