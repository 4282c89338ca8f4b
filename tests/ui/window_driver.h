// SPDX-License-Identifier: MIT
// Driving the main window as a user does: typing into fields, pressing
// Calculate, and reading and closing the error box it may bring up.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace kessor {
class TForm1;
}

namespace kessor_test {

// How long a test waits for something the window does before it gives up.
// Only a hung or broken program takes this long: a wait ends as soon as what
// it waits for has happened, so a slow machine only makes the tests slower.
constexpr int kPatienceMs = 120000;

// What an error box showed, read while it was open.
struct ErrorBox {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;        // their texts
  Qt::TextFormat TextFormat = Qt::AutoText;
  Qt::TextFormat LabelFormat = Qt::AutoText;  // of the label that draws the text
  QString LabelText;
  bool ApplicationModal = false;
  Qt::WindowFlags Flags;  // of the box's window
  QString IconName;       // the accessible name of its icon
};

// Runs `action`; when an error box opens meanwhile, reads it, calls `whileOpen`
// (to look at the window behind it) and closes it by clicking its OK button.
// Gives what the first box showed, or nothing when none opened.
std::optional<ErrorBox> CatchErrorBox(const std::function<void()>& action,
                                       const std::function<void()>& whileOpen = {});

// Replaces the text of `field` as a user does: a click into it, Ctrl+A, then
// the keys, or Ctrl+V for long texts and for text the keyboard has no keys for.
void TypeInto(QLineEdit* field, const QString& text);

// Clicks Calculate and gives the error box it brought up, if any.
std::optional<ErrorBox> PressCalculate(kessor::TForm1& form);

// Whether `shown` is `report` shortened for display: a start and an end of
// it, neither empty, with " … " between them, and shorter than the report.
bool ShortenedFrom(const QString& shown, const QString& report);

// The fields of the inputs, in the order of the command line.
QList<QLineEdit*> InputFields(const kessor::TForm1& form);

// The text that `field`, an input's field, shows at every start.
QString DefaultText(const QLineEdit* field);

// Types the default texts back into the input fields.
void TypeDefaults(kessor::TForm1& form);

// Shows `form` and waits until it is the active window.
bool ShowAndActivate(QWidget& form);

}  // namespace kessor_test
