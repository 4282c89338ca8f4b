#include "ui/qt/window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace kessor {
namespace {

const QString Tahoma = QStringLiteral("Tahoma");

// Where the Wine fonts put their Tahoma.
const char* const StandInFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
};

bool LoadTahoma() {
  if (QFontDatabase::families().contains(Tahoma, Qt::CaseInsensitive)) return true;
  for (const char* file : StandInFiles) {
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(Tahoma, Qt::CaseInsensitive))
      return true;
  }
  return false;
}

}  // namespace

TWindowFont DesignWindowFont() {
  static const bool hasTahoma = LoadTahoma();
  QFont font;
  if (hasTahoma) {
    font.setFamily(Tahoma);
  } else {
    font.setFamily(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
  }
  font.setPixelSize(DesignFontPixelSize);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return {font, hasTahoma};
}

}  // namespace kessor
