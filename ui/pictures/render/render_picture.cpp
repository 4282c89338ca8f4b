// SPDX-License-Identifier: MIT
// render-picture SVG OUTPUT WIDTH HEIGHT
//
// Draws SVG on white into a bitmap of WIDTH × HEIGHT pixels, with smoothed
// edges. An OUTPUT ending in ".bmp" is written as a 24-bit bitmap holding only
// shades of grey; any other (".png") keeps colour and transparency.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 5) {
    std::fprintf(stderr, "usage: render-picture SVG OUTPUT WIDTH HEIGHT\n");
    return 2;
  }
  const QString input = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  const int width = std::atoi(argv[3]);
  const int height = std::atoi(argv[4]);
  QSvgRenderer renderer(input);
  if (!renderer.isValid() || width <= 0 || height <= 0) {
    std::fprintf(stderr, "render-picture: cannot draw %s\n", argv[1]);
    return 1;
  }
  const bool bitmap = output.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);

  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(bitmap ? Qt::white : Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, width, height));
  }

  if (bitmap) {
    QImage grey(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int g = qGray(image.pixel(x, y));
        grey.setPixel(x, y, qRgb(g, g, g));
      }
    image = grey;
  }
  if (!image.save(output)) {
    std::fprintf(stderr, "render-picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
