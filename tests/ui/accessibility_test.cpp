// SPDX-License-Identifier: MIT
// The window through the accessibility interface, as assistive technology
// sees it: every control found by its role and name, its text read, the
// inputs changed and Calculate pressed, the error box read.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/common/field_text.h"
#include "ui/common/inputs.h"
#include "ui/qt/Kessor_1.h"
#include "ui/qt/tab_control.h"
#include "ui_test_main.h"
#include "window_driver.h"
#include "window_fixture.h"

using kessor::TForm1;

namespace {

// The first interface below `root` (depth first) with this role and name.
QAccessibleInterface* Find(QAccessibleInterface* root, QAccessible::Role role, const QString& name) {
  if (root == nullptr) return nullptr;
  if (root->role() == role && root->text(QAccessible::Name) == name) return root;
  for (int i = 0; i < root->childCount(); ++i)
    if (QAccessibleInterface* found = Find(root->child(i), role, name)) return found;
  return nullptr;
}

// How many interfaces below `root`, hidden ones included, carry `text` as
// their name or value.
int CountWithText(QAccessibleInterface* root, const QString& text) {
  if (root == nullptr) return 0;
  int found = root->text(QAccessible::Name) == text || root->text(QAccessible::Value) == text ? 1 : 0;
  for (int i = 0; i < root->childCount(); ++i) found += CountWithText(root->child(i), text);
  return found;
}

QString Value(QAccessibleInterface* field) {
  QAccessibleTextInterface* text = field->textInterface();
  return text != nullptr ? text->text(0, text->characterCount()) : field->text(QAccessible::Value);
}

void Replace(QAccessibleInterface* field, const QString& text) {
  QAccessibleEditableTextInterface* editable = field->editableTextInterface();
  QVERIFY(editable != nullptr);
  editable->replaceText(0, field->textInterface()->characterCount(), text);
}

void Press(QAccessibleInterface* button) {
  QVERIFY(button->actionInterface() != nullptr);
  QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

struct FieldRow {
  QString Label;
  QString Text;
  bool Enabled;
};

// The inputs' fields at their default texts, then the two results.
const QList<FieldRow>& Fields() {
  static const QList<FieldRow> rows = [] {
    QList<FieldRow> fields;
    for (const kessor::Input& input : kessor::kInputs)
      fields.append({QString::fromUtf8(input.Caption), QString::fromUtf8(input.DefaultText), true});
    fields.append({QStringLiteral("Capacitance in pF:="), QString(), true});
    fields.append({QStringLiteral(" Gap in mm:="), QString(), false});
    return fields;
  }();
  return rows;
}

}  // namespace

class AccessibilityTest : public kessor_test::WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    WindowTest::init();
    window_ = QAccessible::queryAccessibleInterface(form_.get());
    QVERIFY(window_ != nullptr);
  }

  void windowAndControlsAreFound() {
    QCOMPARE(window_->role(), QAccessible::Window);
    QCOMPARE(window_->text(QAccessible::Name), QStringLiteral("Kessor Electrode Capacitance Calculator V 0.1"));

    QAccessibleInterface* tabs = Find(window_, QAccessible::PageTabList, QString());
    QVERIFY(tabs != nullptr);
    QCOMPARE(tabs->object(), form_->TabControl1);
    QVERIFY(tabs->state().focused);
    // Its one tab, then the controls standing on it.
    QCOMPARE(tabs->childCount(), 1 + 15);
    QCOMPARE(tabs->child(0)->role(), QAccessible::PageTab);
    QVERIFY(tabs->child(0)->state().selected);
    QCOMPARE(tabs->indexOfChild(tabs->child(0)), 0);
    QCOMPARE(tabs->child(0)->parent(), tabs);
    for (int i = 1; i < tabs->childCount(); ++i) {
      QCOMPARE(tabs->child(i)->parent(), tabs);
      QCOMPARE(tabs->indexOfChild(tabs->child(i)), i);
    }
    QCOMPARE(tabs->child(0)->text(QAccessible::Name), QStringLiteral("Cylindrical Capacitor"));

    QAccessibleInterface* button = Find(window_, QAccessible::Button, QStringLiteral("Calculate"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->object(), form_->Button1);

    QVERIFY(Find(window_, QAccessible::Graphic, form_->Image1->accessibleName()) != nullptr);
    QVERIFY(Find(window_, QAccessible::Graphic, form_->Image2->accessibleName()) != nullptr);
  }

  // Each field is named by its label, and has it as its label.
  void fieldsAreLabelled_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < Fields().size(); ++i) QTest::newRow(qPrintable(Fields()[i].Label)) << i;
  }
  void fieldsAreLabelled() {
    QFETCH(int, row);
    const FieldRow& f = Fields()[row];
    const QString& label = f.Label;
    QAccessibleInterface* field = Find(window_, QAccessible::EditableText, label);
    QVERIFY(field != nullptr);
    QCOMPARE(Value(field), f.Text);
    QCOMPARE(!field->state().disabled, f.Enabled);

    const auto labels = field->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->role(), QAccessible::StaticText);
    QCOMPARE(labels.first().first->text(QAccessible::Name), label);
    // What is drawn stays as it was.
    QCOMPARE(static_cast<QLineEdit*>(field->object())->text(), f.Text);
  }

  void calculateThroughAccessibility() {
    QAccessibleInterface* od = Find(window_, QAccessible::EditableText, QStringLiteral("OD in mm:="));
    QAccessibleInterface* length = Find(window_, QAccessible::EditableText, QStringLiteral("length in mm:="));
    QAccessibleInterface* gap = Find(window_, QAccessible::EditableText, QStringLiteral(" Gap in mm:="));
    QAccessibleInterface* capacitance =
        Find(window_, QAccessible::EditableText, QStringLiteral("Capacitance in pF:="));
    QAccessibleInterface* button = Find(window_, QAccessible::Button, QStringLiteral("Calculate"));
    QVERIFY(od && length && gap && capacitance && button);

    Press(button);
    QTRY_COMPARE_WITH_TIMEOUT(Value(capacitance), QStringLiteral("163.677"), kessor_test::kPatienceMs);
    QCOMPARE(Value(gap), QStringLiteral("2.286"));

    Replace(length, QStringLiteral("1000"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("1000"));
    Press(button);
    QTRY_COMPARE_WITH_TIMEOUT(Value(capacitance), QStringLiteral("1636.775"), kessor_test::kPatienceMs);

    // A failure: the error box is an alert, read through its own interface.
    Replace(od, QStringLiteral("abc"));
    QString role, caption, message, okButton;
    bool stopIcon = false;
    int messageCopies = 0;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      poll.stop();
      QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
      role = alert->role() == QAccessible::AlertMessage ? QStringLiteral("alert") : QStringLiteral("other");
      caption = alert->text(QAccessible::Name);
      message = Find(alert, QAccessible::StaticText, box->text()) != nullptr ? box->text() : QString();
      for (int i = 0; i < alert->childCount(); ++i) messageCopies += CountWithText(alert->child(i), box->text());
      stopIcon = Find(alert, QAccessible::Graphic, QStringLiteral("Error")) != nullptr;
      QAccessibleInterface* ok = Find(alert, QAccessible::Button, QStringLiteral("OK"));
      okButton = ok != nullptr ? ok->text(QAccessible::Name) : QString();
      if (ok != nullptr) Press(ok);
    });
    poll.start();
    Press(button);
    QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), kessor_test::kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kessor_test::kPatienceMs);
    QCOMPARE(role, QStringLiteral("alert"));
    QCOMPARE(caption, QStringLiteral("accessibility_test"));
    QCOMPARE(message, QStringLiteral("'abc' is not a valid floating point value."));
    QCOMPARE(messageCopies, 1);  // a screen reader that reads hidden objects too says it once
    QCOMPARE(okButton, QStringLiteral("OK"));
    QVERIFY(stopIcon);  // the box's icon is named for what it means
    QCOMPARE(Value(capacitance), QStringLiteral("1636.775"));
  }

  // Edit6 is disabled for assistive technology as for the user: not
  // editable, not focusable, not sensitive, and no way of changing its text;
  // its value can still be read. The enabled fields take every change, up to
  // the fields' length limit.
  void textChangesFromOutside_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("change");  // 0 replace, 1 insert, 2 delete, 3 set the value
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");  // from "2.286" (Edit6) or "12.7" (Edit1); null: refused
    const char* names[] = {"replace", "insert", "delete", "set the value"};
    const QString past(qsizetype(kessor::kFieldTextLimit), u'1');
    for (int change = 0; change < 4; ++change) {
      QTest::addRow("Edit6, %s", names[change]) << " Gap in mm:=" << change << "9" << QString();
    }
    QTest::newRow("Edit1, replace") << "OD in mm:=" << 0 << "9" << "9";
    QTest::newRow("Edit1, insert") << "OD in mm:=" << 1 << "9" << "912.7";
    QTest::newRow("Edit1, delete") << "OD in mm:=" << 2 << "" << "";
    QTest::newRow("Edit1, set the value") << "OD in mm:=" << 3 << "9" << "9";
    QTest::newRow("Edit1, replace past the limit") << "OD in mm:=" << 0 << past + u'1' << QString();
    QTest::newRow("Edit1, insert past the limit") << "OD in mm:=" << 1 << past << QString();
    QTest::newRow("Edit1, set the value to the limit") << "OD in mm:=" << 3 << past << past;
  }
  void textChangesFromOutside() {
    QFETCH(QString, field);
    QFETCH(int, change);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(kessor_test::PressCalculate(*form_), std::nullopt);  // Edit6 shows 2.286
    QAccessibleInterface* edit = Find(window_, QAccessible::EditableText, field);
    QVERIFY(edit != nullptr);
    const QString before = Value(edit);
    const int length = edit->textInterface()->characterCount();
    switch (change) {
      case 0: edit->editableTextInterface()->replaceText(0, length, text); break;
      case 1: edit->editableTextInterface()->insertText(0, text); break;
      case 2: edit->editableTextInterface()->deleteText(0, length); break;
      default: edit->setText(QAccessible::Value, text); break;
    }
    QCOMPARE(static_cast<QLineEdit*>(edit->object())->text(), result.isNull() ? before : result);
    QCOMPARE(Value(edit), result.isNull() ? before : result);
  }

  void gapFieldStates() {
    QAccessibleInterface* gap = Find(window_, QAccessible::EditableText, QStringLiteral(" Gap in mm:="));
    QAccessibleInterface* od = Find(window_, QAccessible::EditableText, QStringLiteral("OD in mm:="));
    QVERIFY(gap != nullptr && od != nullptr);
    QVERIFY(gap->state().disabled);
    QVERIFY(!gap->state().editable);
    QVERIFY(!gap->state().focusable);
    QVERIFY(gap->actionInterface() == nullptr || gap->actionInterface()->actionNames().isEmpty());
    QVERIFY(!od->state().disabled);
    QVERIFY(od->state().editable);
    QVERIFY(od->state().focusable);
  }

  // While an error box is open, the window and every control refuse what
  // assistive technology asks of them and report themselves disabled, as
  // they refuse the mouse and keyboard; afterwards all is as before.
  void errorBoxBlocksTheWindow() {
    QAccessibleInterface* od = Find(window_, QAccessible::EditableText, QStringLiteral("OD in mm:="));
    QAccessibleInterface* length = Find(window_, QAccessible::EditableText, QStringLiteral("length in mm:="));
    QAccessibleInterface* button = Find(window_, QAccessible::Button, QStringLiteral("Calculate"));
    QAccessibleInterface* tabs = Find(window_, QAccessible::PageTabList, QString());
    QVERIFY(od && length && button && tabs);
    Replace(od, QStringLiteral("abc"));

    int boxes = 0;
    QStringList enabledWhileOpen;
    QString lengthWhileOpen;
    bool pressOffered = true;
    // The press clicks a moment later: the action waits until the box has
    // come and gone.
    const auto pressAndWait = [&] {
      Press(button);
      QTRY_VERIFY_WITH_TIMEOUT(boxes > 0, kessor_test::kPatienceMs);
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kessor_test::kPatienceMs);
    };
    const auto box = kessor_test::CatchErrorBox(pressAndWait,
                                                [&] {
                                                  ++boxes;
                                                  for (QAccessibleInterface* i : {window_, tabs, od, length, button}) {
                                                    if (!i->state().disabled) enabledWhileOpen << i->text(QAccessible::Name);
                                                  }
                                                  if (od->state().editable) enabledWhileOpen << QStringLiteral("OD editable");
                                                  Replace(length, QStringLiteral("5"));
                                                  lengthWhileOpen = form_->Edit3->text();
                                                  pressOffered = button->actionInterface()->actionNames().contains(
                                                      QAccessibleActionInterface::pressAction());
                                                  // A press now would open a second box over the first.
                                                  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                                                });
    QVERIFY(box.has_value());
    QCOMPARE(enabledWhileOpen, QStringList());
    QCOMPARE(lengthWhileOpen, kessor_test::DefaultText(form_->Edit3));
    QVERIFY(!pressOffered);
    QCOMPARE(boxes, 1);

    // After OK everything answers again.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->state().disabled, kessor_test::kPatienceMs);
    for (QAccessibleInterface* i : {tabs, od, length, button}) QVERIFY(!i->state().disabled);
    QVERIFY(od->state().editable);
    Replace(od, kessor_test::DefaultText(form_->Edit1));
    Press(button);
    QTRY_COMPARE_WITH_TIMEOUT(form_->Edit5->text(), QStringLiteral("163.677"), kessor_test::kPatienceMs);
  }

 private:
  QAccessibleInterface* window_ = nullptr;
};

KESSOR_UI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
