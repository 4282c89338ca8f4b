/*
 * Scales the window font by its pixel size, and control geometry by integer ratios through MulDiv.
 */
#include "ui/qt/form_scaling.h"

#include <QFontMetrics>

namespace kessor {

QFont FontForResolution(const QFont& designFont, int pixelsPerInch) {
  QFont font = designFont;
  font.setPixelSize(FontHeightForResolution(designFont.pixelSize(), pixelsPerInch));
  return font;
}

int TextHeight(const QFont& designFont, const QFont& font) {
  const int designLine = QFontMetrics(designFont).height();
  const int line = QFontMetrics(font).height();
  // With the design height 13, a line growing from 15 to 30 gives 26; a zero design line cannot be
  // divided by, so 13 stands.
  return designLine > 0 ? MulDiv(DesignTextHeight, line, designLine) : DesignTextHeight;
}

QRect ScaledGeometry(const QRect& g, int numerator, int denominator) {
  return QRect(MulDiv(g.x(), numerator, denominator), MulDiv(g.y(), numerator, denominator),
               MulDiv(g.width(), numerator, denominator), MulDiv(g.height(), numerator, denominator));
}

}  // namespace kessor
