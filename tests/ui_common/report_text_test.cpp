// SPDX-License-Identifier: MIT
// The "." that the error report adds to a message.
#include "ui/common/report_text.h"

#include <gtest/gtest.h>

namespace {

struct ReportCase {
  std::u16string_view Message;
  std::u16string_view Shown;
};

// The boundary is the code of "." itself (46): what sorts after it gets a
// ".", what sorts at or before it does not.
const ReportCase kReportCases[] = {
    {u"", u""},
    {u"Floating point division by zero", u"Floating point division by zero."},
    {u"'x' is not a valid floating point value", u"'x' is not a valid floating point value."},
    {u"ends in a point.", u"ends in a point."},
    {u"ends in a hyphen-", u"ends in a hyphen-"},   // 45
    {u"ends in a slash/", u"ends in a slash/."},    // 47
    {u"ends in a blank ", u"ends in a blank "},
    {u"ends in a digit 0", u"ends in a digit 0."},
    {u"'\u00E9'", u"'\u00E9'"},                   // a quote (39) sorts before
    {u"ends in \u00E9", u"ends in \u00E9."},
    {u"ends in \U0001D400", u"ends in \U0001D400."},  // outside the basic plane
    {u"..", u".."},
    {u"\n", u"\n"},
};

TEST(ReportText, AddsAPointAfterACharacterThatSortsAfterIt) {
  for (const ReportCase& c : kReportCases) {
    SCOPED_TRACE(std::string(c.Message.begin(), c.Message.end()));
    EXPECT_EQ(kessor::ReportText(c.Message), c.Shown);
  }
}

// The same rule on UTF-8, where a character beyond ASCII ends in a byte
// above 127; bytes that are not UTF-8 are kept as they stand.
struct Utf8ReportCase {
  std::string_view Message;
  std::string_view Shown;
};
const Utf8ReportCase kUtf8ReportCases[] = {
    {"", ""},
    {"Floating point division by zero", "Floating point division by zero."},
    {"ends in a point.", "ends in a point."},
    {"ends in a hyphen-", "ends in a hyphen-"},
    {"ends in a slash/", "ends in a slash/."},
    {"ends in a blank ", "ends in a blank "},
    {"'\xC3\xA9'", "'\xC3\xA9'"},
    {"ends in \xC3\xA9", "ends in \xC3\xA9."},                   // two bytes
    {"ends in \xF0\x9D\x90\x80", "ends in \xF0\x9D\x90\x80."},  // four bytes
    {"not UTF-8 \xFF", "not UTF-8 \xFF."},
    {std::string_view("NUL\0", 4), std::string_view("NUL\0", 4)},
};

TEST(ReportText, AddsThePointToUtf8AsToUtf16) {
  for (const Utf8ReportCase& c : kUtf8ReportCases) {
    SCOPED_TRACE(std::string(c.Message));
    EXPECT_EQ(kessor::ReportText(c.Message), c.Shown);
  }
}

TEST(ReportText, KeepsEveryCharacterOfALongMessage) {
  const std::u16string message(1'000'000, u'7');
  const std::u16string shown = kessor::ReportText(message);
  ASSERT_EQ(shown.size(), message.size() + 1);
  EXPECT_EQ(shown.substr(0, message.size()), message);
  EXPECT_EQ(shown.back(), u'.');
}

}  // namespace
