// SPDX-License-Identifier: MIT
// What the user sees of another program's window: pixels read back from the
// screen, and icons drawn by the test itself, so that a picture the program
// draws (a box's icon, a caption's icon) can be compared with the icon it is
// meant to be.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace kessor_test {

// A rectangle of 0x00RRGGBB pixels, row by row from the top.
struct Pixels {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Data;

  std::uint32_t At(int x, int y) const { return Data[static_cast<std::size_t>(y * Width + x)]; }
};

// The screen's pixels in `area` (screen coordinates), as they are shown now.
Pixels CaptureScreen(const RECT& area);

// A bitmap's pixels at its own size.
Pixels PixelsOf(HBITMAP bitmap);

// An icon as it is drawn at `width` × `height`: its colours, and which of its
// pixels cover what lies beneath them completely (drawn on black and on white
// they come out the same).
struct IconLook {
  Pixels Colours;
  std::vector<bool> Opaque;
  int OpaqueCount = 0;
};
IconLook LookOf(HICON icon, int width, int height);

// The share (0 to 1) of the icon's opaque pixels that `seen` shows in the
// icon's colours, with the icon's top left corner at `left`, `top` of `seen`;
// a colour counts as the same within a few steps per channel.
double Agreement(const Pixels& seen, const IconLook& icon, int left = 0, int top = 0);

// The best agreement of the icon anywhere inside `seen`.
double BestAgreement(const Pixels& seen, const IconLook& icon);

}  // namespace kessor_test
