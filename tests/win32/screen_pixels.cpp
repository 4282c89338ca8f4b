// SPDX-License-Identifier: MIT
#include "screen_pixels.h"

#include <cstdlib>
#include <cstring>

namespace kessor_test {
namespace {

// A 32-bit bitmap of the test's own to draw into or copy the screen into,
// read back as pixels.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_; }

  Pixels Read() const {
    GdiFlush();
    Pixels pixels{width_, height_, std::vector<std::uint32_t>(static_cast<std::size_t>(width_ * height_))};
    if (bits_ != nullptr) std::memcpy(pixels.Data.data(), bits_, pixels.Data.size() * sizeof(std::uint32_t));
    for (std::uint32_t& p : pixels.Data) p &= 0xFFFFFFu;  // what is shown has no alpha
    return pixels;
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace

Pixels PixelsOf(HBITMAP bitmap) {
  BITMAP size{};
  if (GetObjectW(bitmap, sizeof size, &size) == 0) return {};
  Canvas canvas(size.bmWidth, size.bmHeight);
  HDC source = CreateCompatibleDC(canvas.Dc());
  HGDIOBJ previous = SelectObject(source, bitmap);
  BitBlt(canvas.Dc(), 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
  return canvas.Read();
}

namespace {

Pixels DrawnOn(HICON icon, int width, int height, COLORREF background) {
  Canvas canvas(width, height);
  const RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(canvas.Dc(), &all, brush);
  DeleteObject(brush);
  DrawIconEx(canvas.Dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  return canvas.Read();
}

// Colours that differ by no more than this in each channel count as the
// same: what the screen shows of an icon may have been blended a little
// differently.
constexpr int kColourTolerance = 8;

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int difference = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
    if (std::abs(difference) > kColourTolerance) return false;
  }
  return true;
}

}  // namespace

Pixels CaptureScreen(const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  Canvas canvas(width, height);
  HDC screen = GetDC(nullptr);
  BitBlt(canvas.Dc(), 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  return canvas.Read();
}

IconLook LookOf(HICON icon, int width, int height) {
  IconLook look;
  look.Colours = DrawnOn(icon, width, height, RGB(0, 0, 0));
  const Pixels onWhite = DrawnOn(icon, width, height, RGB(255, 255, 255));
  look.Opaque.resize(look.Colours.Data.size());
  for (std::size_t i = 0; i < look.Opaque.size(); ++i) {
    look.Opaque[i] = look.Colours.Data[i] == onWhite.Data[i];
    look.OpaqueCount += look.Opaque[i] ? 1 : 0;
  }
  return look;
}

double Agreement(const Pixels& seen, const IconLook& icon, int left, int top) {
  if (icon.OpaqueCount == 0) return 0;
  int same = 0;
  for (int y = 0; y < icon.Colours.Height; ++y) {
    for (int x = 0; x < icon.Colours.Width; ++x) {
      if (!icon.Opaque[static_cast<std::size_t>(y * icon.Colours.Width + x)]) continue;
      const int sx = left + x, sy = top + y;
      if (sx < 0 || sy < 0 || sx >= seen.Width || sy >= seen.Height) continue;
      same += Near(seen.At(sx, sy), icon.Colours.At(x, y)) ? 1 : 0;
    }
  }
  return static_cast<double>(same) / icon.OpaqueCount;
}

double BestAgreement(const Pixels& seen, const IconLook& icon) {
  double best = 0;
  for (int top = 0; top + icon.Colours.Height <= seen.Height; ++top)
    for (int left = 0; left + icon.Colours.Width <= seen.Width; ++left) {
      const double agreement = Agreement(seen, icon, left, top);
      if (agreement > best) best = agreement;
    }
  return best;
}

}  // namespace kessor_test
