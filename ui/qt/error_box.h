// SPDX-License-Identifier: MIT
// The error box: a modal dialog of the program's own with the stop icon, the
// report's text wrapped to fit the screen, and a single OK button.
#pragma once

#include <QDialog>
#include <QFont>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QScreen;

namespace kessor {

// The room the box's text has on `screen` at the least: the width the box
// gives its text there (ui/common/box_text.h's WidestBoxText), and the height
// of the screen's free area less the box's caption, margins and button row.
QSize RoomForText(const QScreen* screen);

// What the box shows of a report text written in `font`: the rule of
// ui/common/box_text.h (the report whole whenever it fits into `room`
// wrapped, else its start and its end around " … "), with the text laid out
// as the box lays it out.
QString ShownInBox(const QString& report, const QFont& font, QSize room);

// A box showing `report`, a failure report's text, as plain text with the
// stop icon (named "Error" for screen readers), a single OK button (the
// default, pressed by Enter; Escape and the close box close the box too)
// and `caption`. It is application modal; its frame has a close box and a
// system menu, nothing to minimise or maximise it. It shows the report
// shortened only when it cannot fit on the screen of `parent` (see
// ShownInBox); Ctrl+C in it copies the whole report in any case. Assistive
// technology sees an alert, announced once when it shows, holding the text
// once.
class TErrorBox : public QDialog {
  Q_OBJECT

 public:
  TErrorBox(const QString& report, const QString& caption, QWidget* parent);

  // The whole report, and what the box shows of it.
  const QString& Report() const { return report_; }
  QString Shown() const;

  QLabel* StopIcon() const { return icon_; }
  QLabel* Text() const { return text_; }
  QPushButton* OkButton() const { return ok_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString report_;
  QLabel* icon_;
  QLabel* text_;
  QPushButton* ok_;
};

}  // namespace kessor
