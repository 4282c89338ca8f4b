// SPDX-License-Identifier: MIT
// The application object: start-up of the toolkit, the settings that hold
// for the whole process, the regional decimal mark, the event loop, and the
// one place where failures that leave event handlers are reported.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

#include "ui/common/failure_report.h"

namespace kessor {

// The title of a program file: its name without the directory, cut at the
// first ".", every character after the first in lower case ("KESSOR1.EXE"
// gives "Kessor1").
QString ApplicationTitleFrom(const QString& programFile);

class TApplication : public QApplication {
  Q_OBJECT

 public:
  // The toolkit sees `programName` as its only argument: the program reads no
  // command line, and the toolkit's own options are not taken either. Also
  // installs what assistive technology sees of the window.
  explicit TApplication(const char* programName);

  // The caption of every error box.
  const QString& ApplicationTitle() const { return title_; }

  // Shows the main window and dispatches events, one at a time, until it is
  // closed.
  void Run(QWidget& mainForm);

  // Dispatches every event; an exception leaving a handler ends here and is
  // reported in an error box, after which the program carries on.
  bool notify(QObject* receiver, QEvent* event) override;

  // Runs an event handler of the program's own and reports, as notify() does,
  // the failure that leaves it. Qt's widget code is built without exceptions:
  // an exception passing through it skips its clean-up (leaking the event it
  // was delivering, among others), so handlers that can fail are called
  // through here, where nothing of Qt's lies between them and the report.
  static void RunHandler(const std::function<void()>& handler);

 protected:
  // The toolkit's notice that the regional settings changed: the decimal mark
  // is read again.
  bool event(QEvent* event) override;

 private:
  // Shows the report in an error box owned by the active window.
  void Report(const TFailureReport& failure);

  QString title_;
};

}  // namespace kessor
