// SPDX-License-Identifier: MIT
// The letter spacing that fits a caption into its label.
#include "ui/common/label_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kessor::CaptionCharacter;
using kessor::FittedOrigins;

TEST(LetterSpacingToFit, NarrowsOnlyACaptionWiderThanItsLabel) {
  struct {
    double CaptionWidth;
    int LabelWidth, Characters;
    double Spacing;
  } const cases[] = {
      {57, 57, 10, 0.0},
      {50, 57, 10, 0.0},   // a narrower caption is not spread out
      {61, 57, 10, -0.4},
      {157, 152, 33, -5.0 / 33},
      {12, 10, 0, 0.0},    // no characters to move
  };
  for (const auto& c : cases) {
    const double spacing = kessor::LetterSpacingToFit(c.CaptionWidth, c.LabelWidth, c.Characters);
    EXPECT_DOUBLE_EQ(spacing, c.Spacing) << c.CaptionWidth << " in " << c.LabelWidth;
    if (c.Characters > 0) {
      EXPECT_LE(c.CaptionWidth + c.Characters * spacing, c.LabelWidth + 1e-9);
    }
  }
}

// A caption of a made-up font: per character its advance and its ink (from,
// to) after its origin; blanks have no ink. The design places are the
// advances' sums, each advance `designShrink` pixels narrower than the font
// draws it at this size.
struct Glyph {
  char Character;
  int Advance, InkStart, InkEnd;
};

std::vector<CaptionCharacter> Caption(const std::vector<Glyph>& glyphs, double designShrink, double* width) {
  std::vector<CaptionCharacter> caption;
  double origin = 0;
  for (const Glyph& g : glyphs) {
    const bool blank = g.Character == ' ';
    caption.push_back({origin, g.Advance, blank ? 0 : g.InkStart, blank ? 0 : g.InkEnd, blank});
    origin += g.Advance - designShrink;
  }
  *width = origin;
  return caption;
}

// The columns of ink when the caption is drawn from `origins`: '#' ink, '.'
// background.
std::string Columns(const std::vector<CaptionCharacter>& caption, const std::vector<int>& origins) {
  std::string columns;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    for (int x = caption[i].InkStart; x < caption[i].InkEnd; ++x) {
      const auto at = static_cast<std::size_t>(origins[i] + x);
      if (columns.size() <= at) columns.resize(at + 1, '.');
      columns[at] = '#';
    }
  }
  return columns;
}

// " ID in mm:=": narrow strokes ("I", ":") beside wide letters, where an
// even narrowing makes "I" and "D" meet.
const std::vector<Glyph> kIdInMm = {{' ', 3, 0, 0}, {'I', 3, 1, 2}, {'D', 8, 1, 7},  {' ', 3, 0, 0},
                                    {'i', 3, 1, 2}, {'n', 7, 1, 6}, {' ', 3, 0, 0},  {'m', 11, 1, 10},
                                    {'m', 11, 1, 10}, {':', 4, 1, 2}, {'=', 8, 1, 7}};

// The runs of ink in `columns`, and the narrowest background between the
// ink before a blank and the ink after it (no blank between words: 0).
struct Runs {
  std::size_t Count = 0;
  int NarrowestWordGap = 0;
};

Runs RunsOf(const std::string& columns, const std::vector<CaptionCharacter>& caption,
            const std::vector<int>& origins) {
  Runs runs;
  for (std::size_t x = 0; x < columns.size(); ++x)
    if (columns[x] == '#' && (x == 0 || columns[x - 1] == '.')) ++runs.Count;
  // Between the ink before a blank and the ink after it.
  for (std::size_t i = 1; i + 1 < caption.size(); ++i) {
    if (!caption[i].Blank || caption[i - 1].Blank) continue;
    const int lastInk = origins[i - 1] + caption[i - 1].InkEnd - 1;
    const int firstInk = origins[i + 1] + caption[i + 1].InkStart;
    const int gap = firstInk - lastInk - 1;
    if (runs.NarrowestWordGap == 0 || gap < runs.NarrowestWordGap) runs.NarrowestWordGap = gap;
  }
  return runs;
}

TEST(FittedOrigins, KeepsABackgroundColumnBetweenLettersAndFitsTheLabel) {
  struct {
    const char* Name;
    double DesignShrink;
    int LabelWidth;
    bool ColumnsKept;  // the ink of no two letters meets
    int WordGapAtLeast;  // background columns between two words
  } const cases[] = {
      {"fits unnarrowed", 0, 70, true, 4},
      {"design narrower than the font at this size", 0.4, 62, true, 3},
      {"a little too wide", 0, 62, true, 3},
      {"much too wide", 0, 53, true, 3},
      {"fits only with narrower blanks", 0, 50, true, kessor::kWordGap},
      {"fits only with letters touching", 0, 40, false, -100},  // no gap promised
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    double width = 0;
    const std::vector<CaptionCharacter> caption = Caption(kIdInMm, c.DesignShrink, &width);
    const std::vector<int> origins = FittedOrigins(caption, width, c.LabelWidth);
    ASSERT_EQ(origins.size(), caption.size());
    const std::string columns = Columns(caption, origins);
    const Runs runs = RunsOf(columns, caption, origins);
    // Where the columns are kept, the ink runs are one per letter.
    EXPECT_EQ(runs.Count == 8u, c.ColumnsKept) << columns;
    EXPECT_GE(runs.NarrowestWordGap, c.WordGapAtLeast) << columns;
    EXPECT_LE(columns.size(), static_cast<std::size_t>(c.LabelWidth)) << "the ink passes the label: " << columns;
    for (std::size_t i = 1; i < origins.size(); ++i) EXPECT_GE(origins[i], origins[i - 1]) << i;
  }
}

TEST(FittedOrigins, DrawsAFittingCaptionAtItsDesignPlaces) {
  double width = 0;
  const std::vector<CaptionCharacter> caption = Caption(kIdInMm, 0.25, &width);
  const std::vector<int> origins = FittedOrigins(caption, width, 80);
  for (std::size_t i = 0; i < caption.size(); ++i) EXPECT_EQ(origins[i], std::lround(caption[i].DesignOrigin)) << i;
}

// Where the columns leave room, the narrowing is even, as LetterSpacingToFit
// gives it: the characters stand where it puts them.
TEST(FittedOrigins, NarrowsEvenlyWhereTheColumnsLeaveRoom) {
  const std::vector<Glyph> wide = {{'W', 10, 1, 8}, {' ', 3, 0, 0}, {'W', 10, 1, 8}, {'W', 10, 1, 8}};
  double width = 0;
  const std::vector<CaptionCharacter> caption = Caption(wide, 0, &width);
  const std::vector<int> origins = FittedOrigins(caption, width, 30);
  const double spacing = kessor::LetterSpacingToFit(width, 30, 3);
  EXPECT_EQ(origins, (std::vector<int>{0, static_cast<int>(std::lround(10 + spacing)),
                                       static_cast<int>(std::lround(13 + spacing)),
                                       static_cast<int>(std::lround(23 + 2 * spacing))}));
  EXPECT_LE(origins.back() + 8, 30);
}

// Letters that the font itself draws touching are not moved apart.
TEST(FittedOrigins, LeavesLettersThatTheFontJoins) {
  const std::vector<Glyph> joined = {{'f', 4, 0, 5}, {'f', 4, 0, 5}, {'i', 3, 0, 2}};
  double width = 0;
  const std::vector<CaptionCharacter> caption = Caption(joined, 0, &width);
  EXPECT_EQ(FittedOrigins(caption, width, 20), (std::vector<int>{0, 4, 8}));
}

}  // namespace
