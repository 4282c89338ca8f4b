// SPDX-License-Identifier: MIT
#include "ui/common/box_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kessor::TextLine;

// A parameterised test is named after its case.
const auto CaseName = [](const auto& testCase) { return std::string(testCase.param.Name); };

// A box whose characters are each one pixel wide and whose lines are one
// pixel high, wrapped by WrapLines.
class OnePixelLayout final : public kessor::BoxTextLayout {
 public:
  // Gives npos when the whole text fits, else the end of the last line that has room, or 0 when
  // the room has no height. For 26 letters in a room of 5 by 2 the second line ends at 10, so the
  // result is 10.
  std::size_t EndOfWhatFits(std::u16string_view text, kessor::Size room) const override {
    std::vector<int> ends(text.size());
    // The entry for a code unit is its right edge in pixels, counted from the start of the text,
    // so unit 0 ends at 1. A surrogate pair takes two pixels here.
    for (std::size_t i = 0; i < ends.size(); ++i) ends[i] = static_cast<int>(i + 1);
    const std::vector<TextLine> lines = kessor::WrapLines(text, ends, room.Width);
    if (lines.size() <= static_cast<std::size_t>(room.Height)) return std::u16string_view::npos;
    return room.Height > 0 ? lines[static_cast<std::size_t>(room.Height) - 1].End : 0;
  }
};

// Cuts the text at the positions WrapLines gives, so blanks and line breaks that belong to no line
// are missing from the result: "abcde   fg" at width 5 becomes "abcde" and "fg".
std::vector<std::u16string> Lines(std::u16string_view text, int width) {
  std::vector<int> ends(text.size());
  for (std::size_t i = 0; i < ends.size(); ++i) ends[i] = static_cast<int>(i + 1);
  std::vector<std::u16string> lines;
  for (const TextLine& line : kessor::WrapLines(text, ends, width))
    lines.emplace_back(text.substr(line.Start, line.End - line.Start));
  return lines;
}

struct WrapCase {
  const char* Name;
  std::u16string Text;
  int Width;
  std::vector<std::u16string> Lines;
};

// The suite has the same name as the function it tests, which is why the calls are written
// `kessor::WrapLines`.
class WrapLines : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapLines, BreaksAtBlanksElseInsideTheRun) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(Lines(c.Text, c.Width), c.Lines);
}

// In the surrogate case, "ab" and the first half of the pair would fill the width of 3, so the
// line ends after "ab" and the pair opens the next one. In the combining case "abe" would fit, but
// the mark would then start a line, so the "e" moves down with it. A width of 0 still takes one
// character a line, which keeps the wrapping moving forward.
const WrapCase kWrapCases[] = {
    {"OneLine", u"'x' is bad.", 20, {u"'x' is bad."}},
    {"AtTheLastBlank", u"ab cd ef", 5, {u"ab cd", u"ef"}},
    {"TheBlanksAtABreakDropped", u"abcde   fg", 5, {u"abcde", u"fg"}},
    {"ALongRunCutAnywhere", u"'1234567890' x", 4, {u"'123", u"4567", u"890'", u"x"}},
    {"NeverInsideASurrogatePair", u"ab\U0001F600cd", 3, {u"ab", u"\U0001F600c", u"d"}},
    {"NeverBeforeACombiningMark", u"abe\u0301f", 3, {u"ab", u"e\u0301f"}},
    {"AtLeastOneCharacterALine", u"abc", 0, {u"a", u"b", u"c"}},
    {"ALineBreakEndsALine", u"ab\r\ncd", 10, {u"ab", u"cd"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WrapLines, ::testing::ValuesIn(kWrapCases), CaseName);

struct ShownCase {
  const char* Name;
  std::u16string Report;
  kessor::Size Room;
  std::u16string Shown;
};

class ShownInBox : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownInBox, IsTheReportWholeOrItsStartAndEnd) {
  const ShownCase& c = GetParam();
  const std::u16string shown = kessor::ShownInBox(c.Report, OnePixelLayout(), c.Room);
  EXPECT_EQ(shown, c.Shown);
  // Laying the result out again checks it independently of the expected text: "ab … yz" wraps to
  // "ab …" and "yz", which fits 5 by 2.
  EXPECT_EQ(OnePixelLayout().EndOfWhatFits(shown, c.Room), std::u16string_view::npos) << "what is shown fits";
}

// The two last cases place a character that must not be split where the cut would fall. A second
// code unit at either end would halve a pair, so only "a" and "z" stay; a third one at the end
// would begin with the combining mark, so the end is "yz".
const ShownCase kShownCases[] = {
    {"FitsOnOneLine", u"'12' is not valid.", {40, 1}, u"'12' is not valid."},
    {"FitsWrapped", u"'1234567890123' is not valid.", {10, 4}, u"'1234567890123' is not valid."},
    {"ExactlyTheRoom", u"abcdefghij", {5, 2}, u"abcdefghij"},
    {"StartAndEnd", u"abcdefghijklmnopqrstuvwxyz", {5, 2}, u"ab \u2026 yz"},
    {"CutsBesideASurrogatePair", u"a\U0001F600cdefghijklmnopqrstuvwx\U0001F600z", {5, 2}, u"a \u2026 z"},
    {"NeverAMarkAfterTheCut", u"abcdefghijklmnopqrstuvwx\u0301yz", {7, 2}, u"abc \u2026 yz"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShownInBox, ::testing::ValuesIn(kShownCases), CaseName);

// A report too long to measure is shortened without laying it out whole.
TEST(ShownInBoxOfAHugeReport, IsShortened) {
  // One code unit more than `kMostMeasured`, the shortest report beyond that bound.
  const std::u16string report(kessor::kMostMeasured + 1, u'1');
  const std::u16string shown = kessor::ShownInBox(report, OnePixelLayout(), {100, 100});
  ASSERT_LT(shown.size(), report.size());
  EXPECT_NE(shown.find(u" \u2026 "), std::u16string::npos);
  EXPECT_EQ(OnePixelLayout().EndOfWhatFits(shown, {100, 100}), std::u16string_view::npos);
}

struct WidestCase {
  const char* Name;
  int WorkWidth, LeastWidth, BesideText, Widest;
};

class WidestBoxText : public ::testing::TestWithParam<WidestCase> {};

TEST_P(WidestBoxText, IsHalfTheScreenAtLeastTheLeastWithinTheScreen) {
  const WidestCase& c = GetParam();
  EXPECT_EQ(kessor::WidestBoxText(c.WorkWidth, c.LeastWidth, c.BesideText), c.Widest);
}

// Worked through: 1920 / 2 = 960; 800 / 2 = 400 is raised to 480; 480 is cut to 500 - 100 = 400;
// 50 - 100 is negative, so 1 is left; 1281 / 2 rounds down to 640.
const WidestCase kWidestCases[] = {
    {"HalfAWideScreen", 1920, 480, 100, 960},
    {"TheLeastOnAMiddleScreen", 800, 480, 100, 480},
    {"WithinANarrowScreen", 500, 480, 100, 400},
    {"OnePixelOnATinyScreen", 50, 480, 100, 1},
    {"HalfAnOddWidthRoundedDown", 1281, 480, 100, 640},
};

INSTANTIATE_TEST_SUITE_P(Cases, WidestBoxText, ::testing::ValuesIn(kWidestCases), CaseName);

}  // namespace
