// SPDX-License-Identifier: MIT
#include "ui/qt/window_font.h"

#include <QFontDatabase>
#include <QStringList>

#include "ui/common/control_table.h"

namespace kessor {
namespace {

// Settles the window's font: the shared family if the system or a font file offers it, else a
// sans-serif one. The search runs on the first call only and its answer is kept for the process.
const QString kTahoma = QString::fromUtf8(kFontFamily.data(), static_cast<qsizetype>(kFontFamily.size()));

// Where the Wine fonts put their Tahoma.
const char* const kStandInFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
};

bool LoadTahoma() {
  if (QFontDatabase::families().contains(kTahoma, Qt::CaseInsensitive)) return true;
  for (const char* file : kStandInFiles) {
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    // The id is -1 when the file could not be loaded; a file that loads but lacks the wanted
    // family does not count either.
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kTahoma, Qt::CaseInsensitive))
      return true;
  }
  return false;
}

}  // namespace

WindowFont DesignWindowFont() {
  static const bool hasTahoma = LoadTahoma();
  QFont font;
  if (hasTahoma) {
    font.setFamily(kTahoma);
  } else {
    font.setFamily(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
  }
  font.setPixelSize(kFontPixelHeight);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return {font, hasTahoma};
}

}  // namespace kessor
