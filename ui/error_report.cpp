#include "ui/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace kessor {

QString ReportText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void ShowException(const QString& message, const QString& caption) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  QMessageBox box(QMessageBox::Critical, caption, ReportText(message), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace kessor
