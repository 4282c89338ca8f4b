// SPDX-License-Identifier: MIT
#include "ui/qt/resource_image.h"

#include <QImage>

namespace kessor {

QPixmap PicturePixmap(const PicturePixels& picture) {
  // The image only points at the pixels; the pixmap takes it as it is when
  // the screen uses its format, and converts it exactly as the file's image
  // would be converted otherwise.
  const QImage image(reinterpret_cast<const uchar*>(picture.Pixels), picture.Width, picture.Height,
                     qsizetype{picture.Width} * 4, static_cast<QImage::Format>(picture.Format));
  return QPixmap::fromImage(image);
}

}  // namespace kessor
