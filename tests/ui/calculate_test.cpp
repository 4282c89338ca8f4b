// SPDX-License-Identifier: MIT
// Calculate as the user sees it: the results written into the window, the
// failures and what the window keeps after them, and the error box.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cfenv>
#include <exception>
#include <stdexcept>

#include "calculation/failure.h"
#include "ui/common/calc_failure_exception.h"
#include "ui/common/inputs.h"
#include "ui/qt/Kessor_1.h"
#include "ui/qt/application.h"
#include "ui_test_main.h"
#include "window_driver.h"
#include "window_fixture.h"

using kessor::TForm1;
using kessor_test::PressCalculate;
using kessor_test::TypeInto;

namespace {

const QString NoFailure;
const QString Unchanged = QStringLiteral("<unchanged>");
const QString Before = QStringLiteral("before");

// Whether the character at `offset` of `field` is drawn inside the field, as
// assistive technology finds it. The field is painted first: that is when it
// scrolls to its caret.
bool CharacterShows(QLineEdit* field, int offset) {
  (void)field->grab();
  const QRect character = QAccessible::queryAccessibleInterface(field)->textInterface()->characterRect(offset);
  const QRect inside(field->mapToGlobal(QPoint(0, 0)), field->size());
  return !character.isEmpty() && inside.contains(character);
}

}  // namespace

class CalculateTest : public kessor_test::WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(kessor::DecimalMark, std::string(".")); }

  void resultsAfterStart() {
    QCOMPARE(form_->Edit5->text(), QString());
    QCOMPARE(form_->Edit6->text(), QString());
    QCOMPARE(PressCalculate(*form_), std::nullopt);
    QCOMPARE(form_->Edit6->text(), QStringLiteral("2.286"));
    QCOMPARE(form_->Edit5->text(), QStringLiteral("163.677"));
    for (QLineEdit* field : kessor_test::InputFields(*form_)) QCOMPARE(field->text(), kessor_test::DefaultText(field));
  }

  // What the window does with what the calculation gives, one row a rule;
  // the calculation's own cases are in its case tables. Each row starts with
  // "before" in both result fields, so that what a failure leaves shows.
  void windowRules_data() {
    QTest::addColumn<QStringList>("inputs");  // OD, ID, length, dielectric constant
    QTest::addColumn<QString>("gap");
    QTest::addColumn<QString>("capacitance");
    QTest::addColumn<QString>("message");  // as the box shows it

    auto row = [](const char* rule, QStringList inputs, QString gap, QString capacitance, QString message) {
      QTest::newRow(rule) << inputs << gap << capacitance << message;
    };
    QStringList defaults;
    for (const kessor::Input& input : kessor::kInputs) defaults << QString::fromUtf8(input.DefaultText);
    row("the default texts give both results", defaults, "2.286", "163.677", NoFailure);
    row("long results are written whole", {"12.7", "12.70001", "100", "80.1"}, "4.99999999997031E-6",
        "63916984.339", NoFailure);
    row("a rejected first text changes no field", {"abc", "17.272", "100", "80.1"}, Unchanged, Unchanged,
        "'abc' is not a valid floating point value.");
    row("a failure after the gap keeps the new gap", {"12.7", "17.272", "", "80.1"}, "2.286", Unchanged,
        "'' is not a valid floating point value.");
    row("the report adds a point: equal diameters", {"12.7", "12.7", "100", "80.1"}, "0", Unchanged,
        "Floating point division by zero.");
    row("the box shows markup as typed", {"<b>x</b>", "17.272", "100", "80.1"}, Unchanged, Unchanged,
        "'<b>x</b>' is not a valid floating point value.");
    row("texts beyond 8 bits reach the calculation and the box", {"12.7", "17.272", "100", "\u00e4\u20ac"},
        "2.286", Unchanged, "'\u00e4\u20ac' is not a valid floating point value.");
  }

  void windowRules() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, gap);
    QFETCH(QString, capacitance);
    QFETCH(QString, message);

    TypeInto(form_->Edit5, Before);
    form_->Edit6->setText(Before);  // disabled: only the program writes it
    const QList<QLineEdit*> fields = kessor_test::InputFields(*form_);
    QCOMPARE(fields.size(), inputs.size());
    for (int i = 0; i < fields.size(); ++i) TypeInto(fields[i], inputs[i]);
    for (int i = 0; i < fields.size(); ++i) QCOMPARE(fields[i]->text(), inputs[i]);

    QString gapWhileOpen;
    const auto box = kessor_test::CatchErrorBox([&] { QTest::mouseClick(form_->Button1, Qt::LeftButton); },
                                                [&] { gapWhileOpen = form_->Edit6->text(); });

    QCOMPARE(form_->Edit6->text(), gap == Unchanged ? Before : gap);
    QCOMPARE(form_->Edit5->text(), capacitance == Unchanged ? Before : capacitance);
    for (int i = 0; i < fields.size(); ++i) QCOMPARE(fields[i]->text(), inputs[i]);  // inputs are never changed
    if (message.isEmpty()) {
      QCOMPARE(box, std::nullopt);
    } else {
      QVERIFY(box.has_value());
      QCOMPARE(box->Text, message);
      QCOMPARE(box->LabelText, message);
      QCOMPARE(gapWhileOpen, form_->Edit6->text());  // written before the box showed
    }
  }

  // A result longer than its field shows its first character, the gap that
  // a later failure keeps too; typing still shows the text at the caret.
  void resultsShowTheirStart_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("fails");
    QTest::newRow("long gap and capacitance") << QStringList{"12.7", "12.70001", "100", "80.1"} << false;
    QTest::newRow("long gap kept after a failure") << QStringList{"12.7", "12.70001", "", "80.1"} << true;
    QTest::newRow("long capacitance") << QStringList{"12.7", "17.272", "123456789012", "80.1"} << false;
  }
  void resultsShowTheirStart() {
    QFETCH(QStringList, inputs);
    QFETCH(bool, fails);
    const QList<QLineEdit*> fields = kessor_test::InputFields(*form_);
    QCOMPARE(fields.size(), inputs.size());
    for (int i = 0; i < fields.size(); ++i) TypeInto(fields[i], inputs[i]);
    QCOMPARE(PressCalculate(*form_).has_value(), fails);
    QVERIFY(CharacterShows(form_->Edit6, 0));
    if (!fails) QVERIFY(CharacterShows(form_->Edit5, 0));

    const QString typed = QStringLiteral("1234567890123456789012345");
    TypeInto(form_->Edit1, typed);
    QVERIFY(CharacterShows(form_->Edit1, static_cast<int>(typed.size()) - 1));
    QVERIFY(!CharacterShows(form_->Edit1, 0));
  }

  // A pasted text longer than the toolkit's usual limit is read whole, and
  // reported whole when it is no number: the end of the report, after the
  // last of the digits, is in the box.
  void longPastedText() {
    const QString digits = QStringLiteral("1") + QString(99999, u'0');
    const QString text = kessor_test::DefaultText(form_->Edit1) + QString(100000, u' ');
    TypeInto(form_->Edit1, text);
    QCOMPARE(form_->Edit1->text(), text);
    QCOMPARE(PressCalculate(*form_), std::nullopt);  // trailing blanks are allowed
    QCOMPARE(form_->Edit5->text(), QStringLiteral("163.677"));

    TypeInto(form_->Edit1, digits + u'x');
    const auto box = PressCalculate(*form_);
    QVERIFY(box.has_value());
    // So long a report cannot fit on the screen: the box shows its start and end.
    const QString report = u'\'' + digits + QStringLiteral("x' is not a valid floating point value.");
    QVERIFY2(kessor_test::ShortenedFrom(box->Text, report), qPrintable(box->Text.left(40)));
  }

  void errorBoxLooksRight() {
    TypeInto(form_->Edit1, QStringLiteral("<b>x</b>"));
    const auto box = PressCalculate(*form_);
    QVERIFY(box.has_value());
    QCOMPARE(box->Caption, static_cast<kessor::TApplication*>(qApp)->ApplicationTitle());
    // the program file is calculate_test: its first character is kept as it is
    QCOMPARE(box->Caption, QStringLiteral("calculate_test"));
    QCOMPARE(box->Icon, QMessageBox::Critical);
    QCOMPARE(box->Buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box->TextFormat, Qt::PlainText);
    QCOMPARE(box->LabelFormat, Qt::PlainText);
    QVERIFY(box->ApplicationModal);
    // A close box and a system menu, nothing to minimise or maximise it.
    QVERIFY(box->Flags & Qt::CustomizeWindowHint);
    QVERIFY(box->Flags & Qt::WindowSystemMenuHint);
    QVERIFY(box->Flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(box->Flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(box->IconName, QStringLiteral("Error"));
  }

  // After OK the window is usable again: the focus is back where the user
  // left it and the next Calculate works.
  void programCarriesOn() {
    TypeInto(form_->Edit1, QStringLiteral("12.7"));
    TypeInto(form_->Edit2, QStringLiteral("12.7"));
    const auto box = PressCalculate(*form_);
    QVERIFY(box.has_value());
    QCOMPARE(box->Text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(form_->Edit6->text(), QStringLiteral("0"));
    QTRY_VERIFY_WITH_TIMEOUT(form_->isActiveWindow(), kessor_test::kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form_->Button1, kessor_test::kPatienceMs);

    TypeInto(form_->Edit2, kessor_test::DefaultText(form_->Edit2));
    QCOMPARE(PressCalculate(*form_), std::nullopt);
    QCOMPARE(form_->Edit6->text(), QStringLiteral("2.286"));
    QCOMPARE(form_->Edit5->text(), QStringLiteral("163.677"));
  }

  // The keyboard presses Calculate too, and a failure from there is reported
  // the same way; a mouse capture held elsewhere is cancelled first.
  void failureFromKeyboardReleasesMouseCapture() {
    TypeInto(form_->Edit1, QStringLiteral("abc"));
    form_->Button1->setFocus(Qt::TabFocusReason);
    form_->Edit2->grabMouse();
    QCOMPARE(QWidget::mouseGrabber(), form_->Edit2);
    QWidget* grabberWhileOpen = form_->Edit2;
    const auto box = kessor_test::CatchErrorBox([&] { QTest::keyClick(form_->Button1, Qt::Key_Space); },
                                                [&] { grabberWhileOpen = QWidget::mouseGrabber(); });
    QVERIFY(box.has_value());
    QCOMPARE(box->Text, QStringLiteral("'abc' is not a valid floating point value."));
    QCOMPARE(grabberWhileOpen, nullptr);
  }

  void typedResultStaysUntilNextSuccess() {
    QCOMPARE(PressCalculate(*form_), std::nullopt);
    TypeInto(form_->Edit5, QStringLiteral("my own"));
    TypeInto(form_->Edit1, QStringLiteral("13"));  // typing computes nothing
    QCOMPARE(form_->Edit5->text(), QStringLiteral("my own"));
    QCOMPARE(form_->Edit6->text(), QStringLiteral("2.286"));
    TypeInto(form_->Edit3, QString());
    QVERIFY(PressCalculate(*form_).has_value());
    QCOMPARE(form_->Edit5->text(), QStringLiteral("my own"));
    QCOMPARE(form_->Edit6->text(), QStringLiteral("2.136"));
    TypeInto(form_->Edit3, kessor_test::DefaultText(form_->Edit3));
    QCOMPARE(PressCalculate(*form_), std::nullopt);
    QCOMPARE(form_->Edit5->text(), QStringLiteral("177.127"));
  }

  // No floating-point trap is ever unmasked, and reporting a failure clears
  // the exception flags, so nothing of it carries over to the next Calculate.
  void floatingPointModeAfterFailures() {
    QCOMPARE(fegetexcept(), 0);
    for (const char* od : {"abc", "0", "1e400"}) {
      TypeInto(form_->Edit1, QString::fromLatin1(od));
      std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
      int flagsWhileOpen = -1;
      const auto box = kessor_test::CatchErrorBox(
          [&] { QTest::mouseClick(form_->Button1, Qt::LeftButton); },
          [&] { flagsWhileOpen = std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID); });
      QVERIFY(box.has_value());
      QCOMPARE(flagsWhileOpen, 0);
      QCOMPARE(fegetexcept(), 0);
      QCOMPARE(std::fegetround(), FE_TONEAREST);
    }
  }

  // Whatever leaves a handler is reported in a box, exceptions that are no
  // std::exception included, and the program carries on.
  void everyKindOfExceptionIsReported_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("calculation failure") << 0 << "Floating point division by zero.";
    QTest::newRow("standard exception") << 1 << "bad thing.";
    QTest::newRow("an int") << 2 << "Unknown failure.";
    QTest::newRow("a class of no hierarchy") << 3 << "Unknown failure.";
  }
  void everyKindOfExceptionIsReported() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    struct Stray {};
    bool failureInFlight = true;
    const auto box = kessor_test::CatchErrorBox([&] {
      kessor::TApplication::RunHandler([kind] {
        if (kind == 0) throw kessor::ECalcFailure(kessor::FloatingPointFailure(kessor::FloatingPointKind::EZeroDivide));
        if (kind == 1) throw std::runtime_error("bad thing");
        if (kind == 2) throw 42;
        throw Stray{};
      });
    }, [&] { failureInFlight = std::current_exception() != nullptr; });
    QVERIFY(box.has_value());
    QCOMPARE(box->Text, message);
    QVERIFY(!failureInFlight);  // the box shows the report after the failure's catch has ended
    QCOMPARE(PressCalculate(*form_), std::nullopt);
    QCOMPARE(form_->Edit5->text(), QStringLiteral("163.677"));
  }

  void applicationTitle_data() {
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "KESSOR1.EXE" << "Kessor1";
    QTest::newRow("as built") << "/usr/local/bin/Kessor1" << "Kessor1";
    QTest::newRow("first kept") << "kESSOR1" << "kessor1";
    QTest::newRow("cut at the first dot") << "/opt/a.b/Kes.Sor.1" << "Kes";
    QTest::newRow("one character") << "k.exe" << "k";
    QTest::newRow("dot first") << ".Kessor" << "";
  }
  void applicationTitle() {
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(kessor::ApplicationTitleFrom(programFile), title);
  }

};

KESSOR_UI_TEST_MAIN(CalculateTest)
#include "calculate_test.moc"
