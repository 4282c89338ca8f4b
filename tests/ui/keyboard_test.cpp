// SPDX-License-Identifier: MIT
// Focus and keyboard: the focus at start, the tab order, selecting on Tab,
// Enter and Escape, and scrolling the focused control into view.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ui/qt/Kessor_1.h"
#include "ui/qt/tab_control.h"
#include "ui_test_main.h"
#include "window_driver.h"
#include "window_fixture.h"

using kessor::TForm1;

class KeyboardTest : public kessor_test::WindowTest {
  Q_OBJECT

 private slots:

  void tabStripHasFocusAtStart() {
    QCOMPARE(QApplication::focusWidget(), form_->TabControl1);
    QVERIFY(form_->TabControl1->hasFocus());
  }

  // From the tab strip through Edit1 … Edit5 to Button1 and round again;
  // the disabled Edit6 is skipped. Shift+Tab goes the other way.
  void tabOrder() {
    const QList<QWidget*> forward{form_->Edit1, form_->Edit2,   form_->Edit3,      form_->Edit4,
                                  form_->Edit5, form_->Button1, form_->TabControl1, form_->Edit1};
    for (QWidget* expected : forward) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), expected);
    }
    const QList<QWidget*> backward{form_->TabControl1, form_->Button1, form_->Edit5, form_->Edit4};
    for (QWidget* expected : backward) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), expected);
    }
  }

  void disabledGapFieldTakesNoFocusOrKeys() {
    QVERIFY(!form_->Edit6->isEnabled());
    form_->Edit6->setText(QStringLiteral("2.286"));
    QTest::mouseClick(form_->Edit6, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form_->TabControl1);
    QTest::keyClicks(form_->Edit6, QStringLiteral("99"));
    QCOMPARE(form_->Edit6->text(), QStringLiteral("2.286"));
  }

  // Tab and Shift+Tab select the whole text of the field they reach; a click
  // only places the caret.
  void selectAllOnKeyboardFocusOnly() {
    QTest::keyClick(form_->TabControl1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    QCOMPARE(form_->Edit1->selectedText(), kessor_test::DefaultText(form_->Edit1));

    QTest::keyClick(form_->Edit1, Qt::Key_Tab);
    QCOMPARE(form_->Edit2->selectedText(), kessor_test::DefaultText(form_->Edit2));
    QCOMPARE(form_->Edit1->selectedText(), QString());

    // A partial selection left behind is replaced by the whole text on return.
    QTest::keyClick(form_->Edit2, Qt::Key_Home);
    QTest::keyClick(form_->Edit2, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(form_->Edit2->selectedText(), QStringLiteral("1"));
    QTest::keyClick(form_->Edit2, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(form_->Edit1->selectedText(), kessor_test::DefaultText(form_->Edit1));
    QTest::keyClick(form_->Edit1, Qt::Key_Tab);
    QCOMPARE(form_->Edit2->selectedText(), kessor_test::DefaultText(form_->Edit2));

    // Typing replaces the selection.
    QTest::keyClicks(form_->Edit2, QStringLiteral("20"));
    QCOMPARE(form_->Edit2->text(), QStringLiteral("20"));

    QTest::mouseClick(form_->Edit3, Qt::LeftButton, {}, QPoint(4, form_->Edit3->height() / 2));
    QCOMPARE(QApplication::focusWidget(), form_->Edit3);
    QCOMPARE(form_->Edit3->selectedText(), QString());
    QCOMPARE(form_->Edit3->cursorPosition(), 0);
    QTest::mouseClick(form_->Edit4, Qt::LeftButton, {}, QPoint(form_->Edit4->width() - 4, 10));
    QCOMPARE(form_->Edit4->selectedText(), QString());
    QCOMPARE(form_->Edit4->cursorPosition(), form_->Edit4->text().size());
  }

  // Calculate is neither the default nor the cancel button.
  void enterAndEscapeInFieldsDoNotCalculate() {
    QVERIFY(!form_->Button1->isDefault());
    kessor_test::TypeInto(form_->Edit1, QStringLiteral("abc"));  // a Calculate would show a box
    for (QLineEdit* field : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5}) {
      field->setFocus(Qt::TabFocusReason);
      const auto box = kessor_test::CatchErrorBox([&] {
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(field, Qt::Key_Escape);
      });
      QCOMPARE(box, std::nullopt);
      QCOMPARE(form_->Edit5->text(), QString());
      QCOMPARE(form_->Edit6->text(), QString());
      QVERIFY(form_->isVisible());
    }
  }

  // There are no access keys: Alt with a letter, in a field or on the
  // button, inserts nothing and presses nothing. The same letters without
  // Alt are typed, which shows that the keys reach the field.
  void altWithALetterDoesNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier);
    QTest::newRow("Alt+C, the button's initial") << int(Qt::Key_C) << int(Qt::AltModifier);
    QTest::newRow("Alt+Shift+L") << int(Qt::Key_L) << int(Qt::AltModifier | Qt::ShiftModifier);
    QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier);
    QTest::newRow("Alt+period") << int(Qt::Key_Period) << int(Qt::AltModifier);
  }
  void altWithALetterDoesNothing() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    for (QLineEdit* field : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5}) {
      kessor_test::TypeInto(field, QStringLiteral("12"));
      field->setFocus(Qt::MouseFocusReason);
      field->setCursorPosition(1);
      const auto box = kessor_test::CatchErrorBox(
          [&] { QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); });
      QCOMPARE(box, std::nullopt);
      QCOMPARE(field->text(), QStringLiteral("12"));
      QCOMPARE(field->cursorPosition(), 1);
      QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers) & Qt::ShiftModifier);
      QCOMPARE(field->text().size(), 3);
    }
    form_->Button1->setFocus(Qt::TabFocusReason);
    kessor_test::TypeInto(form_->Edit5, QString());
    const auto box = kessor_test::CatchErrorBox(
        [&] { QTest::keyClick(form_->Button1, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); });
    QCOMPARE(box, std::nullopt);
    QCOMPARE(form_->Edit5->text(), QString());
    QCOMPARE(form_->Edit6->text(), QString());
  }

  // Space, Return and Enter press the button while it has the focus.
  void keysOnTheButtonCalculate_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
  }
  void keysOnTheButtonCalculate() {
    QFETCH(int, key);
    for (int i = 0; i < 6; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    const auto box = kessor_test::CatchErrorBox([&] { QTest::keyClick(form_->Button1, Qt::Key(key)); });
    QCOMPARE(box, std::nullopt);
    QCOMPARE(form_->Edit6->text(), QStringLiteral("2.286"));
    QCOMPARE(form_->Edit5->text(), QStringLiteral("163.677"));
  }

  // Scroll bars show exactly when the client area is narrower than 641 or
  // lower than 433 pixels.
  void scrollBars_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("stored size") << QSize(653, 474) << false << false;
    QTest::newRow("just the tab control") << QSize(641, 433) << false << false;
    QTest::newRow("one pixel narrower") << QSize(640, 460) << true << false;
    QTest::newRow("one pixel lower") << QSize(660, 432) << false << true;
    QTest::newRow("small") << QSize(300, 200) << true << true;
    QTest::newRow("maximised") << QSize(1600, 1000) << false << false;
  }
  void scrollBars() {
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    ResizeClient(client);
    QCOMPARE(form_->horizontalScrollBar()->isVisible(), horizontal);
    QCOMPARE(form_->verticalScrollBar()->isVisible(), vertical);
    // Nothing moves or resizes with the window.
    QCOMPARE(form_->TabControl1->geometry(), QRect(8, 24, 633, 409));
    QCOMPARE(form_->widget()->size(), QSize(641, 433));
    if (horizontal) QCOMPARE(form_->horizontalScrollBar()->maximum(), 641 - form_->viewport()->width());
    if (vertical) QCOMPARE(form_->verticalScrollBar()->maximum(), 433 - form_->viewport()->height());
  }

  // A control that gets the focus while partly outside the visible part is
  // scrolled into view by the least amount; one larger than the visible part
  // is aligned at its left and top edges.
  void focusScrollsControlIntoView() {
    ResizeClient(QSize(300, 200));
    QScrollBar* h = form_->horizontalScrollBar();
    QScrollBar* v = form_->verticalScrollBar();
    const int viewWidth = form_->viewport()->width();
    const int viewHeight = form_->viewport()->height();
    h->setValue(0);
    v->setValue(0);

    auto contentRect = [&](QWidget* w) { return QRect(w->mapTo(form_->widget(), QPoint(0, 0)), w->size()); };

    // Edit1 lies right of the view: its right edge comes to the view's right edge.
    QTest::keyClick(form_->TabControl1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    const QRect edit1 = contentRect(form_->Edit1);
    QCOMPARE(h->value(), edit1.x() + edit1.width() - viewWidth);
    QCOMPARE(v->value(), 0);  // already fully visible from top to bottom

    // Button1 lies below: its bottom edge comes to the view's bottom edge.
    for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    const QRect button = contentRect(form_->Button1);
    QCOMPARE(v->value(), button.y() + button.height() - viewHeight);
    QVERIFY(h->value() <= button.x() && button.x() + button.width() <= h->value() + viewWidth);

    // Back to Edit1, above the view now: its top edge comes to the view's top.
    const int hBefore = h->value();
    for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    QCOMPARE(v->value(), edit1.y());
    QCOMPARE(h->value(), hBefore);

    // The tab strip is larger than the view: its top-left corner is shown.
    QTest::keyClick(form_->Edit1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form_->TabControl1);
    QCOMPARE(h->value(), 8);
    QCOMPARE(v->value(), 24);

    // A click into a partly hidden field scrolls it into view too.
    h->setValue(0);
    v->setValue(0);
    h->setValue(contentRect(form_->Edit4).x() + 10 - viewWidth);
    v->setValue(contentRect(form_->Edit4).y());
    QTest::mouseClick(form_->Edit4, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(QApplication::focusWidget(), form_->Edit4);
    const QRect edit4 = contentRect(form_->Edit4);
    QCOMPARE(h->value(), edit4.x() + edit4.width() - viewWidth);
  }

 private:
  // Resizes the client area and lets the scroll bars settle.
  void ResizeClient(const QSize& client) {
    form_->resize(client);
    QTRY_COMPARE_WITH_TIMEOUT(form_->size(), client, kessor_test::kPatienceMs);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

};

KESSOR_UI_TEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
