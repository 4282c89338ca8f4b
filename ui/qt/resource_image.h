// SPDX-License-Identifier: MIT
// The program's pictures and icon, compiled in as pixels ready to paint.
#pragma once

#include <QPixmap>
#include <cstdint>

namespace kessor {

// A picture decoded at build time (tools/picture-pixels): its size, the
// toolkit's pixel format (a QImage::Format) and one 32-bit word a pixel,
// line after line.
struct PicturePixels {
  int Width;
  int Height;
  int Format;
  const std::uint32_t* Pixels;
};

extern const PicturePixels FormulaPicture;  // from ui/pictures/formula.bmp
extern const PicturePixels TubesPicture;    // from ui/pictures/tubes.bmp
extern const PicturePixels ProgramIcon;     // from ui/pictures/kessor1.png

// The picture as a pixmap. Nothing is decoded and, on a screen of the
// picture's own format, nothing is copied: the pixmap paints straight from
// the program's read-only data. Reading the files at start-up instead would
// cost the decoding of every pixel and a copy of them on the heap.
QPixmap PicturePixmap(const PicturePixels& picture);

}  // namespace kessor
