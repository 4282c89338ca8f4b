// SPDX-License-Identifier: MIT
// Pasting into the fields: a paste keeps the text up to its first line break
// or NUL, whichever way it arrives, and a paste that would make a field's
// text longer than the limit is refused whole, leaving the field as it was;
// up to the limit everything is taken as before.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "ui/common/field_text.h"
#include "ui/qt/Kessor_1.h"
#include "ui_test_main.h"
#include "window_driver.h"
#include "window_fixture.h"

using kessor::kFieldTextLimit;
using kessor::TForm1;

namespace {

const qsizetype kLimit = static_cast<qsizetype>(kFieldTextLimit);

// The ways a text is pasted into a field.
enum class Route { CtrlV, ShiftInsert, ContextMenu, Drop };

// What a field looks like: its text, selection and caret.
struct FieldState {
  QString Text;
  int SelectionStart;
  int SelectionLength;
  int Cursor;
  bool operator==(const FieldState&) const = default;
};
FieldState StateOf(const QLineEdit* field) {
  return {field->text(), field->selectionStart(), static_cast<int>(field->selectionLength()), field->cursorPosition()};
}

}  // namespace

Q_DECLARE_METATYPE(Route)

class PasteTest : public kessor_test::WindowTest {
  Q_OBJECT

 private slots:

  // Every way of pasting, with texts that hold a line break or a NUL, or
  // reach or pass the limit. Each pastes into "17.272" after its "1".
  void pasteRoutes_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");  // null: refused, the field as it was
    const QString upToLimit(kLimit - 6, u'0');
    const QString full = QStringLiteral("1") + upToLimit + QStringLiteral("7.272");
    const std::pair<Route, const char*> routes[] = {{Route::CtrlV, "Ctrl+V"},
                                                     {Route::ShiftInsert, "Shift+Insert"},
                                                     {Route::ContextMenu, "context menu"},
                                                     {Route::Drop, "drop"}};
    for (const auto& way : routes) {
      auto row = [&](const char* what, const QString& pasted, const QString& result) {
        QTest::addRow("%s, %s", way.second, what) << way.first << pasted << result;
      };
      row("one line", QStringLiteral("0.5"), QStringLiteral("10.57.272"));
      row("two lines", QStringLiteral("0.5\n99"), QStringLiteral("10.57.272"));
      row("Windows line ends", QStringLiteral("0.5\r\n99\r\n"), QStringLiteral("10.57.272"));
      row("a NUL", QStringLiteral("0.5") + QChar(0) + QStringLiteral("99"), QStringLiteral("10.57.272"));
      row("up to the limit", upToLimit, full);
      row("one past the limit", upToLimit + u'0', QString());
      row("ten megabytes", QString(10 << 20, u'1'), QString());
      row("past the limit after its first line", upToLimit + u'\n' + QString(kLimit, u'1'), full);
    }
  }
  void pasteRoutes() {
    QFETCH(Route, route);
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    QLineEdit* field = form_->Edit2;
    field->setText(QStringLiteral("17.272"));
    field->setFocus(Qt::MouseFocusReason);
    field->setCursorPosition(1);
    const FieldState before = StateOf(field);
    const bool couldUndo = field->isUndoAvailable();

    PasteBy(route, field, pasted);

    if (result.isNull()) {
      QVERIFY(StateOf(field) == before);
      QCOMPARE(field->isUndoAvailable(), couldUndo);
    } else {
      QVERIFY2(field->text() == result, qPrintable(field->text().left(40)));
      QCOMPARE(field->cursorPosition(), result.size() - 5);  // after the pasted text
      // The paste is one step of the undo history, as the toolkit's own is.
      field->undo();
      QCOMPARE(field->text(), before.Text);
    }
  }

  // Typed characters pass no limit either; below it typing is as always.
  void typingAtTheLimit() {
    QLineEdit* field = form_->Edit3;
    QGuiApplication::clipboard()->setText(QString(kLimit - 1, u'1'));
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text().size(), kLimit - 1);
    QTest::keyClick(field, Qt::Key_2);
    QCOMPARE(field->text().size(), kLimit);
    QTest::keyClick(field, Qt::Key_3);
    QCOMPARE(field->text().size(), kLimit);
    QVERIFY(field->text().endsWith(u'2'));
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_4);
    QVERIFY(field->text().endsWith(u'4'));
    QCOMPARE(field->text().size(), kLimit);
    // A selection typed over makes its own room.
    field->setSelection(0, 1);
    QTest::keyClick(field, Qt::Key_5);
    QVERIFY(field->text().startsWith(u'5'));
    QCOMPARE(field->text().size(), kLimit);
  }

  // Typed line breaks and other keys are the field's own as before: Enter
  // adds nothing, and the typed text is the field's text.
  void typedTextIsUnchanged() {
    QLineEdit* field = form_->Edit1;
    kessor_test::TypeInto(field, QStringLiteral("1 2.5e3"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), QStringLiteral("1 2.5e3"));
  }

  // Every input field and Edit5 keeps the rules.
  void everyEditableField() {
    for (QLineEdit* field : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5}) {
      field->setText(QStringLiteral("1"));
      field->selectAll();
      PasteBy(Route::CtrlV, field, QStringLiteral("2\n3"));
      QCOMPARE(field->text(), QStringLiteral("2"));
      PasteBy(Route::CtrlV, field, QString(kLimit, u'4'));
      QCOMPARE(field->text(), QStringLiteral("2"));
    }
  }

 private:
  static void PasteBy(Route route, QLineEdit* field, const QString& text) {
    switch (route) {
      case Route::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
      case Route::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
      case Route::ContextMenu: {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(field, &event);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr,
                                 kessor_test::kPatienceMs);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
          if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
        }
        QVERIFY(paste != nullptr);
        paste->trigger();
        menu->close();
        break;
      }
      case Route::Drop: {
        // Dropped at the caret, from outside the window.
        QMimeData data;
        data.setText(text);
        const QPointF at = field->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        break;
      }
    }
  }

};

KESSOR_UI_TEST_MAIN(PasteTest)
#include "paste_test.moc"
