// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/common/inputs.h"
#include "ui/qt/Kessor_1.h"
#include "window_fixture.h"

namespace kessor_test {

// The error box is expected to run its own event loop inside `action`, so nothing after that call
// could read or close it. A timer firing every 5 ms does this from within that loop, and clicking
// the button lets `action` return. A box is seen only if it is open while `action` still runs,
// since the polling ends right after it.
std::optional<ErrorBox> CatchErrorBox(const std::function<void()>& action,
                                       const std::function<void()>& whileOpen) {
  std::optional<ErrorBox> seen;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // Stopped before `whileOpen` and the click, either of which may process events: a further tick
    // would otherwise read and close the same box a second time.
    poll.stop();
    ErrorBox read;
    read.Caption = box->windowTitle();
    read.Text = box->text();
    read.Icon = box->icon();
    // Button texts carry the ampersand that marks their shortcut key; without it "&OK" compares as
    // "OK".
    for (QAbstractButton* button : box->buttons()) read.Buttons << button->text().remove(u'&');
    read.TextFormat = box->textFormat();
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("kessor_message_text"))) {
      read.LabelFormat = label->textFormat();
      read.LabelText = label->text();
    }
    read.ApplicationModal = box->windowModality() == Qt::ApplicationModal;
    read.Flags = box->windowFlags();
    if (auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
      read.IconName = icon->accessibleName();
    if (!seen) seen = read;
    if (whileOpen) whileOpen();
    // A box without an OK button is rejected instead, because `action` would stay blocked for as
    // long as the box is open.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
      QTest::mouseClick(ok, Qt::LeftButton);
    else
      box->reject();
  });
  poll.start();
  action();
  poll.stop();
  return seen;
}

// The click gives the field the focus and Ctrl+A selects its old text, so whichever branch follows
// replaces that text instead of adding to it.
void TypeInto(QLineEdit* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  // 199 printable ASCII characters are still typed, 200 are pasted. One character outside 32 to
  // 126, such as a line feed (10) or a micro sign (181), sends the whole text through the
  // clipboard, where the field's paste rules apply.
  bool ascii = text.size() < 200;  // long texts are pasted, as a user would
  for (QChar c : text) ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
  // An empty text also counts as ASCII, but typing no keys would leave the old text selected and
  // in place, so Delete removes it.
  if (text.isEmpty()) {
    QTest::keyClick(field, Qt::Key_Delete);
  } else if (ascii) {
    QTest::keyClicks(field, text);
  } else {
    // Long texts, and characters the test keyboard has no keys for, are pasted.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  }
}

std::optional<ErrorBox> PressCalculate(kessor::TForm1& form) {
  return CatchErrorBox([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); });
}

// The report may itself contain the ellipsis, so each occurrence in `shown` is tried as the cut.
// For "ab … yz" the cut is at 2 and the tail is 7 - 2 - 3 = 2 characters long. An occurrence at
// position 0 has no start before it and ends the search, as does -1 for none.
bool ShortenedFrom(const QString& shown, const QString& report) {
  const QString ellipsis = QStringLiteral(" \u2026 ");
  if (shown.size() >= report.size()) return false;
  for (qsizetype at = shown.indexOf(ellipsis); at > 0; at = shown.indexOf(ellipsis, at + 1)) {
    const qsizetype tail = shown.size() - at - ellipsis.size();
    if (tail > 0 && report.startsWith(QStringView(shown).left(at)) && report.endsWith(QStringView(shown).right(tail)))
      return true;
  }
  return false;
}

// Gives false when the window has not become active within `kPatienceMs`; the key clicks of the
// tests rely on an active window.
bool ShowAndActivate(QWidget& form) {
  form.show();
  QApplication::setActiveWindow(&form);
  return QTest::qWaitForWindowActive(&form, kPatienceMs);
}

void WindowTest::init() {
  form_ = std::make_unique<kessor::TForm1>();
  QVERIFY(ShowAndActivate(*form_));
}

// A missing field ends the whole program through qFatal, so callers never get a null pointer or a
// shortened list.
QList<QLineEdit*> InputFields(const kessor::TForm1& form) {
  QList<QLineEdit*> fields;
  for (const kessor::Input& input : kessor::kInputs) {
    auto* field = form.findChild<QLineEdit*>(QString::fromUtf8(input.Field));
    if (field == nullptr) qFatal("the window has no field %.*s", int(input.Field.size()), input.Field.data());
    fields << field;
  }
  return fields;
}

// `name` has to stay alive through the lookup, because the string_view only points into its bytes.
QString DefaultText(const QLineEdit* field) {
  const QByteArray name = field->objectName().toUtf8();
  const kessor::Input* input = kessor::InputOf(std::string_view(name.constData(), std::size_t(name.size())));
  if (input == nullptr) qFatal("%s is no input's field", name.constData());
  return QString::fromUtf8(input->DefaultText);
}

void TypeDefaults(kessor::TForm1& form) {
  for (QLineEdit* field : InputFields(form)) TypeInto(field, DefaultText(field));
}

}  // namespace kessor_test
