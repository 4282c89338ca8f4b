#include "ui/qt/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "ui/common/report_text.h"

namespace kessor {

QString ReportText(const QString& message) {
  return QString::fromStdU16String(ReportText(message.toStdU16String()));
}

namespace {

constexpr qsizetype kLongestShown = 256;
constexpr qsizetype kShownAtEachEnd = 100;
// About 400 pixels of digits: runs up to this length fit an error box on any
// screen and are shown exactly as typed.
constexpr qsizetype kLongestRun = 64;

// Whether the text may be cut, or a break put, before its character i.
bool MayCutBefore(const QString& text, qsizetype i) {
  if (i <= 0 || i >= text.size()) return true;
  return !text[i].isLowSurrogate() && !text[i].isMark();
}

}  // namespace

QString ShownInBox(const QString& report) {
  QString shortened = report;
  if (report.size() > kLongestShown) {
    qsizetype headEnd = kShownAtEachEnd;
    while (!MayCutBefore(report, headEnd)) --headEnd;
    qsizetype tailStart = report.size() - kShownAtEachEnd;
    while (!MayCutBefore(report, tailStart)) ++tailStart;
    shortened = report.left(headEnd) + QStringLiteral(" \u2026 ") + report.mid(tailStart);
  }

  QString shown;
  shown.reserve(shortened.size() + shortened.size() / kLongestRun + 1);
  qsizetype run = 0;
  for (qsizetype i = 0; i < shortened.size(); ++i) {
    const QChar c = shortened[i];
    if (c.isSpace()) {
      run = 0;
    } else if (run >= kLongestRun && MayCutBefore(shortened, i)) {
      shown += QChar(0x200B);
      run = 0;
    }
    shown += c;
    if (!c.isSpace()) ++run;
  }
  return shown;
}

void ShowException(const QString& message, const QString& caption) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  const QPointer<QWidget> active = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, caption, ShownInBox(ReportText(message)), QMessageBox::Ok, active);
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
