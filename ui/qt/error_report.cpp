// SPDX-License-Identifier: MIT
#include "ui/qt/error_report.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "ui/qt/error_box.h"

namespace kessor {
namespace {

// The program's other windows are disabled while a box is open, so that
// nothing reaches them, assistive technology included, and they report
// themselves disabled: what each holds is disabled (the window itself stays
// enabled, since a box is a window standing on it and would be disabled
// with it). A disabled window looks as it did: it is painted once more first,
// so that it shows what its controls hold now (a result written just before
// the failure), and then not again until it is enabled. Afterwards all is
// enabled again with the focus where it was.
class OtherWindowsDisabled {
 public:
  explicit OtherWindowsDisabled(const QWidget* box) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window == box || !window->isVisible()) continue;
      const QPointer<QWidget> focus = window->focusWidget();
      if (window->updatesEnabled()) {
        window->repaint();
        window->setUpdatesEnabled(false);
        frozen_.append(window);
      }
      for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow() || !widget->isEnabled()) continue;
        widget->setEnabled(false);
        disabled_.append(widget);
      }
      if (focus != nullptr) focus_.append(focus);
    }
  }
  ~OtherWindowsDisabled() {
    for (const QPointer<QWidget>& widget : std::as_const(disabled_)) {
      if (widget != nullptr) widget->setEnabled(true);
    }
    for (const QPointer<QWidget>& window : std::as_const(frozen_)) {
      if (window != nullptr) window->setUpdatesEnabled(true);
    }
    for (const QPointer<QWidget>& focus : std::as_const(focus_)) {
      if (focus != nullptr) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  QList<QPointer<QWidget>> disabled_;
  QList<QPointer<QWidget>> focus_;
  QList<QPointer<QWidget>> frozen_;
};

}  // namespace

void ShowException(const QString& report, const QString& caption) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  const QPointer<QWidget> active = QApplication::activeWindow();
  TErrorBox box(report, caption, active);
  {
    const OtherWindowsDisabled disabled(&box);
    box.exec();
  }

  // The window that was active before gets the focus back, on window systems
  // that do not hand it back by themselves too.
  if (active != nullptr && active->isVisible()) active->activateWindow();
}

}  // namespace kessor
