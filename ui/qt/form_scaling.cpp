#include "ui/qt/form_scaling.h"

#include <QFontMetrics>
#include <cstdint>

namespace kessor {

int MulDiv(int value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t half = denominator / 2;
  const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / denominator;
  return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

QFont FontForResolution(const QFont& designFont, int pixelsPerInch) {
  QFont font = designFont;
  font.setPixelSize(MulDiv(designFont.pixelSize(), pixelsPerInch, DesignPixelsPerInch));
  return font;
}

int TextHeight(const QFont& designFont, const QFont& font) {
  const int designLine = QFontMetrics(designFont).height();
  const int line = QFontMetrics(font).height();
  return designLine > 0 ? MulDiv(DesignTextHeight, line, designLine) : DesignTextHeight;
}

QRect ScaledGeometry(const QRect& g, int numerator, int denominator) {
  return QRect(MulDiv(g.x(), numerator, denominator), MulDiv(g.y(), numerator, denominator),
               MulDiv(g.width(), numerator, denominator), MulDiv(g.height(), numerator, denominator));
}

}  // namespace kessor
