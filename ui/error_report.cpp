#include "ui/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace kessor {

QString ReportText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void ShowException(const QString& message, const QString& caption) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  const QPointer<QWidget> active = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, caption, ReportText(message), QMessageBox::Ok, active);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();

  // The window that was active before gets the focus back, on window systems
  // that do not hand it back by themselves too.
  if (active != nullptr && active->isVisible()) active->activateWindow();
}

}  // namespace kessor
