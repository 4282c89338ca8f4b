#include "ui/qt/resource_image.h"

#include <QImageReader>

namespace kessor {

QPixmap ResourcePixmap(const QString& resource, const char* format) {
  QImageReader reader(resource, format);
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace kessor
