// SPDX-License-Identifier: MIT
#include "ui/common/box_text.h"

#include <algorithm>

namespace kessor {
namespace {

constexpr std::u16string_view kEllipsis = u" \u2026 ";

bool IsCombining(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D;
}

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool Fits(std::u16string_view text, const BoxTextLayout& layout, Size room) {
  return layout.EndOfWhatFits(text, room) == std::u16string_view::npos;
}

}  // namespace

bool MayCutBefore(std::u16string_view text, std::size_t i) {
  if (i == 0 || i >= text.size()) return true;
  return !IsLowSurrogate(text[i]) && !IsCombining(text[i]);
}

int WidestBoxText(int workWidth, int leastWidth, int besideText) {
  return std::max(std::min(std::max(workWidth / 2, leastWidth), workWidth - besideText), 1);
}

std::u16string ShownInBox(std::u16string_view report, const BoxTextLayout& layout, Size room) {
  if (report.size() <= kMostMeasured && Fits(report, layout, room)) return std::u16string(report);

  // The start takes what fits into half the room, the end as many characters
  // or fewer; both give up half of what they hold until the two fit together.
  const Size half{room.Width, std::max(room.Height / 2, 1)};
  std::size_t keep = layout.EndOfWhatFits(report.substr(0, std::min(report.size(), kMostMeasured)), half);
  if (keep == std::u16string_view::npos) keep = std::min(report.size() / 2, kMostMeasured / 2);
  for (;; keep /= 2) {
    std::size_t headEnd = std::min(keep, report.size() / 2);
    while (!MayCutBefore(report, headEnd)) --headEnd;
    std::size_t tailStart = report.size() - headEnd;
    while (!MayCutBefore(report, tailStart)) ++tailStart;
    std::u16string shown(report.substr(0, headEnd));
    shown += kEllipsis;
    shown += report.substr(tailStart);
    if (keep == 0 || Fits(shown, layout, room)) return shown;
  }
}

std::vector<TextLine> WrapLines(std::u16string_view text, const std::vector<int>& ends, int width) {
  std::vector<TextLine> lines;
  const auto reach = [&](std::size_t from, std::size_t to) {  // the width of characters from..to-1
    return to == 0 ? 0 : ends[to - 1] - (from == 0 ? 0 : ends[from - 1]);
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    std::size_t lastBlank = std::u16string_view::npos;
    while (end < text.size() && text[end] != u'\n' && (end == start || reach(start, end + 1) <= width)) {
      if (text[end] == u' ') lastBlank = end;
      ++end;
    }
    if (end < text.size() && text[end] == u'\n') {
      lines.push_back({start, end > start && text[end - 1] == u'\r' ? end - 1 : end});
      start = end + 1;
      continue;
    }
    if (end < text.size() && text[end] == u' ') {
      lines.push_back({start, end});  // the line ends at the blank that would not fit
    } else if (end < text.size() && lastBlank != std::u16string_view::npos && lastBlank > start) {
      end = lastBlank;
      lines.push_back({start, end});
    } else {
      while (end > start + 1 && !MayCutBefore(text, end)) --end;
      lines.push_back({start, end});
      start = end;
      continue;
    }
    start = end;
    while (start < text.size() && text[start] == u' ') ++start;
  }
  return lines;
}

}  // namespace kessor
