// SPDX-License-Identifier: MIT
// Fitting a label's caption into the label's width.
//
// The labels keep the sizes of the window's table, which are what their
// captions measure in Tahoma. A font that stands in for it may measure a
// caption wider; then the caption is drawn with its letters a little closer
// together, so that the whole caption fits: no character is cut off and the
// label does not grow. Letters are drawn so close that their ink meets only
// where nothing else makes the caption fit (see FittedOrigins).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kessor {

// The spacing, in pixels and never positive, to add after each of the
// caption's `characters` characters so that a caption `captionWidth` wide
// ends within `labelWidth`: zero when it fits already.
constexpr double LetterSpacingToFit(double captionWidth, int labelWidth, int characters) {
  if (characters <= 0 || captionWidth <= labelWidth) return 0.0;
  return (labelWidth - captionWidth) / characters;
}

// A character of a caption as the font at hand draws it: where the font's
// design puts its origin (in pixels from the caption's start, unrounded),
// how many whole pixels the font at hand advances after it at its size, and
// its ink, the columns from InkStart up to (not including) InkEnd counted
// from its origin; a blank has no ink and is never drawn closer.
struct CaptionCharacter {
  double DesignOrigin;
  int Advance;
  int InkStart, InkEnd;
  bool Blank;
};

// The background columns that stay between two words however narrow the
// blanks are drawn: fewer read as one word at the window's size.
inline constexpr int kWordGap = 3;

namespace label_fit_detail {

inline bool HasInk(const CaptionCharacter& c) { return !c.Blank && c.InkEnd > c.InkStart; }

// The origins with `letterSpacing` added after each letter and
// `blankSpacing` after each blank. Each inked character stands at least as
// far from the inked one before as keeps columns[i] background columns
// between their inks (kWordGap where a blank stands between them), unless
// the font at hand itself draws them closer; a blank keeps its design width
// less `blankSpacing`.
inline std::vector<int> OriginsWith(const std::vector<CaptionCharacter>& caption, double letterSpacing,
                                    double blankSpacing, const std::vector<int>& columns) {
  std::vector<int> origins(caption.size());
  int letters = 0, blanks = 0;
  std::size_t inked = caption.size();  // the inked character before; none yet
  int advancesSinceInked = 0;           // the font's own distance from it
  bool blankSinceInked = false;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const CaptionCharacter& c = caption[i];
    int origin = static_cast<int>(std::lround(c.DesignOrigin + letterSpacing * letters + blankSpacing * blanks));
    if (i > 0) origin = std::max(origin, origins[i - 1]);
    if (i > 0 && caption[i - 1].Blank)
      origin = std::max(origin, origins[i - 1] + static_cast<int>(c.DesignOrigin - caption[i - 1].DesignOrigin +
                                                                  blankSpacing));
    if (HasInk(c) && inked != caption.size()) {
      const int apart = caption[inked].InkEnd + (blankSinceInked ? kWordGap : columns[i]) - c.InkStart;
      origin = std::max(origin, origins[inked] + std::min(apart, advancesSinceInked));
    }
    origins[i] = origin;
    if (c.Blank) {
      ++blanks;
      blankSinceInked = true;
    } else {
      ++letters;
    }
    if (HasInk(c)) {
      inked = i;
      advancesSinceInked = 0;
      blankSinceInked = false;
    }
    advancesSinceInked += c.Advance;
  }
  return origins;
}

// Where the caption's ink ends when drawn from `origins`.
inline int InkEnd(const std::vector<CaptionCharacter>& caption, const std::vector<int>& origins) {
  int end = 0;
  for (std::size_t i = 0; i < caption.size(); ++i)
    if (HasInk(caption[i])) end = std::max(end, origins[i] + caption[i].InkEnd);
  return end;
}

}  // namespace label_fit_detail

// Where the ink of `caption` drawn from `origins` ends.
inline int InkEndOf(const std::vector<CaptionCharacter>& caption, const std::vector<int>& origins) {
  return label_fit_detail::InkEnd(caption, origins);
}

// The origins, in whole pixels from the label's left edge, at which to draw
// `caption`, `captionWidth` wide in the font's design, in a label
// `labelWidth` wide: the design's places where the caption fits. Else, in
// turn, until its ink ends within the label:
// - its letters, not its blanks, are drawn closer together, by
//   LetterSpacingToFit and then a tenth of a pixel at a time, never so close
//   that the ink of two letters meets where the font keeps a background
//   column between them;
// - then its blanks are drawn narrower too, keeping kWordGap background
//   columns between two words;
// - and where even that is too wide, the column between two letters gives,
//   one pair of letters at a time, first where the font itself sets the two
//   farthest apart: those letters touch, and then overlap by a column, so
//   that the whole caption always shows.
inline std::vector<int> FittedOrigins(const std::vector<CaptionCharacter>& caption, double captionWidth,
                                      int labelWidth) {
  using label_fit_detail::HasInk;
  using label_fit_detail::InkEnd;
  using label_fit_detail::OriginsWith;
  const int letters =
      static_cast<int>(std::count_if(caption.begin(), caption.end(), [](const auto& c) { return !c.Blank; }));
  // Letters are drawn closer by no more than the widest room that a letter
  // leaves around its ink, blanks by no more than their own width: by then
  // every character stands at its least distance.
  int letterRoom = 0, blankRoom = 0;
  for (const CaptionCharacter& c : caption) {
    if (c.Blank)
      blankRoom = std::max(blankRoom, c.Advance);
    else
      letterRoom = std::max(letterRoom, c.Advance - (c.InkEnd - c.InkStart));
  }
  const auto fits = [&](const std::vector<int>& origins) { return InkEnd(caption, origins) <= labelWidth; };
  std::vector<int> columns(caption.size(), 1);
  const auto closest = [&] {
    double letterSpacing = std::max(LetterSpacingToFit(captionWidth, labelWidth, letters), -1.0 * letterRoom);
    std::vector<int> origins = OriginsWith(caption, letterSpacing, 0, columns);
    while (!fits(origins) && letterSpacing > -letterRoom) {
      letterSpacing -= 0.1;
      origins = OriginsWith(caption, letterSpacing, 0, columns);
    }
    for (double blankSpacing = -0.1; !fits(origins) && blankSpacing >= -blankRoom; blankSpacing -= 0.1)
      origins = OriginsWith(caption, letterSpacing, blankSpacing, columns);
    return origins;
  };
  std::vector<int> origins = closest();
  if (fits(origins)) return origins;

  // The pairs of neighbouring inked letters, those that the font sets
  // farthest apart first: two strokes that the font sets close, as in "ID",
  // would read as one.
  struct Pair {
    std::size_t Second;
    int Gap;  // the font's own background columns between the two
  };
  std::vector<Pair> pairs;
  std::size_t inked = caption.size();
  int advances = 0;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (HasInk(caption[i])) {
      if (inked != caption.size() && !caption[i - 1].Blank)
        pairs.push_back({i, advances + caption[i].InkStart - caption[inked].InkEnd});
      inked = i;
      advances = 0;
    }
    advances += caption[i].Advance;
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.Gap > b.Gap; });
  for (int least = 0; least >= -1 && !fits(origins); --least) {
    for (std::size_t p = 0; p < pairs.size() && !fits(origins); ++p) {
      columns[pairs[p].Second] = least;
      origins = closest();
    }
  }
  return origins;
}

}  // namespace kessor
