// SPDX-License-Identifier: MIT
// The smallest Qt Widgets program with a window: one label, shown. The
// start-up measurement sets the window program beside it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Capacitance in pF:="));
  label.setWindowTitle(QStringLiteral("Minimal window"));
  label.show();
  return application.exec();
}
