// SPDX-License-Identifier: MIT
// Positions and sizes in pixels, as the window tables give them.
#pragma once

namespace kessor {

struct Size {
  int Width;
  int Height;
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

// A rectangle by its top-left corner and its size.
struct Rect {
  int Left;
  int Top;
  int Width;
  int Height;

  constexpr int Right() const { return Left + Width; }    // the first column past it
  constexpr int Bottom() const { return Top + Height; }   // the first row below it
  constexpr bool Contains(const Rect& other) const {
    return other.Left >= Left && other.Top >= Top && other.Right() <= Right() && other.Bottom() <= Bottom();
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kessor
