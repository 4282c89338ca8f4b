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

TEST(ReportText, KeepsEveryCharacterOfALongMessage) {
  const std::u16string message(1'000'000, u'7');
  const std::u16string shown = kessor::ReportText(message);
  ASSERT_EQ(shown.size(), message.size() + 1);
  EXPECT_EQ(shown.substr(0, message.size()), message);
  EXPECT_EQ(shown.back(), u'.');
}

}  // namespace
