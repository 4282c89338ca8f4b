// SPDX-License-Identifier: MIT
// The fixture of the window tests: before each test a new main window,
// shown and active; after it, the window is gone.
#pragma once

#include <QObject>
#include <memory>

#include "ui/qt/Kessor_1.h"

namespace kessor_test {

class WindowTest : public QObject {
  Q_OBJECT

 protected:
  std::unique_ptr<kessor::TForm1> form_;

 protected slots:
  // A test class's own init() or cleanup() calls these first.
  void init();
  void cleanup() { form_.reset(); }
};

}  // namespace kessor_test
