// SPDX-License-Identifier: MIT
// Hostile input through the real window on a 1280 x 1024 screen: pastes up
// to a field's length limit and beyond it, markup and format directives, NUL
// characters, invalid and mixed-direction Unicode and very long single
// tokens. Each gives the calculation's result or its error box; the box fits
// the screen and shows the message exactly (shortened only when it cannot fit
// the screen), nothing typed is taken as markup or format, and the window
// works normally afterwards. How long the huge pastes take is measured by
// bench/paste_bench, not here.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <optional>
#include <string>

#include "calculation/capacitor.h"
#include "ui/common/calc_failure_exception.h"
#include "ui/common/report_text.h"
#include "ui/qt/Kessor_1.h"
#include "ui/qt/error_report.h"
#include "calculation/failure.h"
#include "ui/common/field_text.h"
#include "ui/common/inputs.h"
#include "ui/qt/application.h"
#include "ui_test_main.h"
#include "window_driver.h"
#include "window_fixture.h"

using kessor::TForm1;

namespace {

// Ten megabytes, as the UTF-8 text the calculation reads.
constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;
const qsizetype kLimit = static_cast<qsizetype>(kessor::kFieldTextLimit);

QString Rejected(const QString& text) { return "'" + text + "' is not a valid floating point value."; }

// A message as it comes back from the calculation, which reads and quotes
// the UTF-8 form of the text: UTF-8 has no form for a lone surrogate, which
// becomes U+FFFD.
QString ThroughUtf8(const QString& message) { return QString::fromUtf8(message.toUtf8()); }

// What an error box showed, and whether it could be read.
struct SeenBox {
  kessor_test::ErrorBox Box;
  QString Unreadable;  // empty when the box fits the screen and its text fits its label
};

// Whether the open box can be read: it lies on the screen, its OK button is
// inside it, and its text, wrapped even inside words where it must, fits the
// label.
QString WhyUnreadable(QMessageBox* box) {
  const QRect screen = box->screen()->availableGeometry();
  if (!screen.contains(box->frameGeometry())) return QStringLiteral("the box does not fit the screen");
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  if (ok == nullptr || !ok->isVisible() || !box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())))
    return QStringLiteral("the OK button is not in view");
  auto* label = box->findChild<QLabel*>(QStringLiteral("kessor_message_text"));
  if (label == nullptr) return QStringLiteral("no label");
  const QRect needed =
      label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1 << 24), Qt::TextWrapAnywhere, label->text());
  if (needed.width() > label->width() || needed.height() > label->height())
    return QStringLiteral("the text needs %1 x %2 pixels, the label has %3 x %4")
        .arg(needed.width())
        .arg(needed.height())
        .arg(label->width())
        .arg(label->height());
  return {};
}

}  // namespace

class HostileInputTest : public kessor_test::WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(kessor::DecimalMark, std::string(".")); }

  // Texts of a field's whole length limit pasted into a field, through the
  // clipboard as a user does. The calculation reads them all: digits that
  // make no number beyond the extended range fail, leading zeros add
  // nothing, and other characters fail.
  void pasteUpToTheLimit_data() {
    QTest::addColumn<int>("field");  // 1 to 4: Edit1 to Edit4
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gap");  // empty: unchanged
    QTest::addColumn<QString>("capacitance");
    QTest::addColumn<bool>("fails");

    QTest::newRow("digits into OD") << 1 << QString(kLimit, u'7') << QString() << QString() << true;
    QTest::newRow("leading zeros into OD") << 1 << QString(kLimit - 1, u'0') + u'5' << "6.136" << "40.599" << false;
    // Markup, format directives, blanks and right-to-left letters, repeated.
    const QString round = QStringLiteral("<b>%s</b> \u05d0");
    const QString mixed = round.repeated(kLimit / round.size() + 1).left(kLimit);
    QTest::newRow("other characters into length") << 3 << mixed << "2.286" << QString() << true;
  }

  void pasteUpToTheLimit() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, gap);
    QFETCH(QString, capacitance);
    QFETCH(bool, fails);
    QCOMPARE(text.size(), kLimit);

    QLineEdit* edit = Fields()[field - 1];
    Paste(edit, text);
    QCOMPARE(edit->text().size(), text.size());
    QVERIFY(edit->text() == text);

    const std::optional<SeenBox> seen = ClickCalculate();

    QCOMPARE(form_->Edit6->text(), gap);
    QCOMPARE(form_->Edit5->text(), capacitance);
    QVERIFY(edit->text() == text);  // the input is never changed
    QCOMPARE(seen.has_value(), fails);
    if (seen) {
      QVERIFY(kessor_test::ShortenedFrom(seen->Box.Text, ThroughUtf8(Rejected(text))));
      QVERIFY2(seen->Unreadable.isEmpty(), qPrintable(seen->Unreadable));
    }
    ExpectWindowWorks();
  }

  // A paste that would make a field's text longer than its limit is refused
  // whole: the field keeps its text, and Calculate reads that text.
  void pastePastTheLimitIsRefused_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("pasted");
    QTest::newRow("ten megabytes over all") << "12.7" << true << QString(kTenMegabytes, u'7');
    QTest::newRow("one past the limit over all") << "12.7" << true << QString(kLimit + 1, u'0');
    QTest::newRow("the limit after the text") << "12.7" << false << QString(kLimit, u'0');
  }
  void pastePastTheLimitIsRefused() {
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, pasted);
    QLineEdit* edit = form_->Edit1;
    kessor_test::TypeInto(edit, before);
    QGuiApplication::clipboard()->setText(pasted);
    if (selectAll)
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    else
      QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), before);
    QCOMPARE(kessor_test::PressCalculate(*form_), std::nullopt);
    QCOMPARE(form_->Edit5->text(), QStringLiteral("163.677"));
    ExpectWindowWorks();
  }

  // The error box on the 1280 x 1024 screen, whatever the length of its
  // message: it fits the screen with its OK button in view, its text is the
  // message wherever the message fits, a message that cannot fit even
  // wrapped shows its start and end, and Ctrl+C in the box copies the whole
  // message in every case.
  void errorBoxOfEveryLength_data() {
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("whole");
    QTest::newRow("70") << 70 << true;
    QTest::newRow("300") << 300 << true;
    QTest::newRow("5,000") << 5000 << true;
    QTest::newRow("1,000,000") << 1000000 << false;
  }
  void errorBoxOfEveryLength() {
    QFETCH(int, characters);
    QFETCH(bool, whole);
    const QRect screen = form_->screen()->geometry();
    QCOMPARE(screen.size(), QSize(1280, 1024));
    // A rejected text of digits and blanks, the message exactly this long.
    const QString tail = QStringLiteral("' is not a valid floating point value.");
    QString typed = QStringLiteral("12 345 6789").repeated(characters / 11 + 1);
    typed.truncate(characters - 1 - tail.size());
    const QString message = u'\'' + typed + tail;
    QCOMPARE(message.size(), characters);

    QString copied;
    SeenBox seen;
    const auto box = kessor_test::CatchErrorBox(
        [&] {
          kessor::TApplication::RunHandler([&] {
            throw kessor::ECalcFailure({kessor::FailureKind::EConvertError, message.toStdString()});
          });
        },
        [&] {
          auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          seen.Unreadable = WhyUnreadable(open);
          QGuiApplication::clipboard()->clear();
          if (!QTest::qWaitForWindowActive(open, kessor_test::kPatienceMs)) return;
          // Ctrl+C where the focus is in the box (the offscreen platform may
          // leave the focus widget behind when a big box opens).
          QWidget* focus = QApplication::focusWidget();
          QTest::keyClick(open->isAncestorOf(focus) ? focus : open, Qt::Key_C, Qt::ControlModifier);
          copied = QGuiApplication::clipboard()->text();
        });
    QVERIFY(box.has_value());
    QVERIFY2(seen.Unreadable.isEmpty(), qPrintable(seen.Unreadable));
    if (whole) {
      QCOMPARE(box->Text, message);
      QCOMPARE(box->LabelText, message);
    } else {
      QVERIFY2(kessor_test::ShortenedFrom(box->Text, message), qPrintable(box->Text.left(40)));
    }
    QVERIFY(copied == message);
    ExpectWindowWorks();
  }

  // Typed or pasted texts that a markup or format engine would act on are
  // shown exactly as typed.
  void markupAndFormatDirectives_data() {
    QTest::addColumn<QString>("text");
    for (const char* text : {"%s", "%n", "%d%x%p%c", "%s%s%s%s%s%s%s%s%s%s%n%n%n", "%1", "%1%2 %L1 %3", "%%",
                             "%.10000f", "%*d", "%99999999s", "{0}", "{}", "${PATH}", "\\n\\t\\x41",
                             "<b>bold</b>", "<i>x", "</table>", "<img src=\"x.png\">", "<a href=\"x\">link</a>",
                             "&amp;&lt;&#65;", "<!-- x -->", "<script>x</script>", "&OK", "12.7<br>", "<qt>x"}) {
      QTest::newRow(text) << QString::fromUtf8(text);
    }
  }

  void markupAndFormatDirectives() {
    QFETCH(QString, text);
    kessor_test::TypeInto(form_->Edit1, text);
    QCOMPARE(form_->Edit1->text(), text);
    const std::optional<SeenBox> seen = ClickCalculate();
    QVERIFY(seen.has_value());
    QCOMPARE(seen->Box.Text, Rejected(text));
    QCOMPARE(seen->Box.LabelText, Rejected(text));
    QCOMPARE(seen->Box.TextFormat, Qt::PlainText);
    QCOMPARE(seen->Box.LabelFormat, Qt::PlainText);
    QCOMPARE(seen->Box.Caption, static_cast<kessor::TApplication*>(qApp)->ApplicationTitle());
    QCOMPARE(seen->Box.Buttons, QStringList{QStringLiteral("OK")});
    QVERIFY2(seen->Unreadable.isEmpty(), qPrintable(seen->Unreadable));
    QCOMPARE(form_->Edit6->text(), QString());
    ExpectWindowWorks();
  }

  // A pasted NUL ends the pasted text: the field takes what comes before
  // it, and Calculate reads that.
  void nulCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken");
    const QChar nul(0);
    QTest::newRow("NUL alone") << QString(nul) << "";
    QTest::newRow("after a number") << QStringLiteral("12.7") + nul << "12.7";
    QTest::newRow("before a number") << nul + QStringLiteral("12.7") << "";
    QTest::newRow("inside a number") << QStringLiteral("12") + nul + QStringLiteral(".7") << "12";
    QTest::newRow("between blanks") << QStringLiteral(" 1 ") + nul + QStringLiteral(" ") << " 1 ";
    QTest::newRow("many") << QString(200, nul) << "";
  }

  void nulCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, taken);
    Paste(form_->Edit4, text);
    QCOMPARE(form_->Edit4->text(), taken);
    const kessor::TCapacitorOutputs want =
        kessor::CalculateCapacitor(DefaultsWith(form_->Edit4, taken.toStdString()), ".");
    const std::optional<SeenBox> seen = ClickCalculate();
    QCOMPARE(seen.has_value(), want.Failure.has_value());
    if (seen) QCOMPARE(seen->Box.Text, QString::fromStdString(kessor::ReportText(std::string_view(want.Failure->Message))));
    QCOMPARE(form_->Edit5->text(), QString::fromStdString(want.Capacitance.value_or("")));
    QCOMPARE(form_->Edit6->text(), QStringLiteral("2.286"));
    ExpectWindowWorks();
  }

  // Characters beyond ASCII are never digits, blanks or marks: each text is
  // rejected and quoted whole. Right-to-left letters and direction controls
  // stay in the message as typed (their display follows the Unicode rules);
  // a lone surrogate, which has no UTF-8 form, arrives as U+FFFD.
  void invalidAndMixedDirectionUnicode_data() {
    QTest::addColumn<QString>("text");
    auto row = [](const char* name, const QString& text) { QTest::newRow(name) << text; };
    row("lone high surrogate", QString(QChar(0xD800)));
    row("lone low surrogate", QStringLiteral("1") + QChar(0xDC00) + QStringLiteral("2"));
    row("surrogates in the wrong order", QString(QChar(0xDC00)) + QChar(0xD800));
    row("noncharacters", QString(QChar(0xFFFE)) + QChar(0xFFFF));
    row("replacement character", QStringLiteral("12.7\ufffd"));
    row("byte order mark before a number", QStringLiteral("\ufeff12.7"));
    row("right-to-left override", QStringLiteral("\u202e12.7"));
    row("override without its end", QStringLiteral("12.7\u202e\u202b\u2067"));
    row("isolates and marks", QStringLiteral("\u2066\u200f12.7\u2069\u200e"));
    row("Hebrew and digits", QStringLiteral("12.7 \u05e9\u05dc\u05d5\u05dd"));
    row("Arabic-Indic digits", QStringLiteral("\u0661\u0662\u066b\u0667"));
    row("full-width digits", QStringLiteral("\uff11\uff12\uff0e\uff17"));
    row("no-break space", QStringLiteral("\u00a012.7"));
    row("astral characters", QStringLiteral("\U0001F600\U0001D7CF"));
    row("combining marks", QStringLiteral("1\u03052\u0336.7") + QString(300, QChar(0x0301)));
  }

  void invalidAndMixedDirectionUnicode() {
    QFETCH(QString, text);
    Paste(form_->Edit1, text);
    QCOMPARE(form_->Edit1->text(), text);
    const std::optional<SeenBox> seen = ClickCalculate();
    QVERIFY(seen.has_value());
    QCOMPARE(seen->Box.Text, ThroughUtf8(Rejected(text)));
    QCOMPARE(seen->Box.LabelFormat, Qt::PlainText);
    QVERIFY2(seen->Unreadable.isEmpty(), qPrintable(seen->Unreadable));
    QCOMPARE(form_->Edit1->text(), text);
    ExpectWindowWorks();
  }

  // Long single tokens, with and without a number in them: the result the
  // calculation gives, or its error box, readable however long the token.
  void veryLongSingleTokens_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fitsTheScreen");  // whether a message quoting it does
    auto row = [](const char* name, int field, const QString& text, bool fits = true) {
      QTest::newRow(name) << field << text << fits;
    };
    row("150 digits", 1, QString(150, u'1'));
    row("150 digits and a letter", 1, QString(150, u'1') + u'x');
    row("5000 nines", 2, QString(5000, u'9'));
    row("a fraction of 300 zeros", 1, QStringLiteral("0.") + QString(300, u'0') + u'1');
    row("an exponent of 5000 zeros", 3, QStringLiteral("1E") + QString(5000, u'0') + u'2');
    row("2000 letters", 4, QString(2000, u'x'));
    row("240 characters beyond Latin", 4, QString(80, QChar(0x6F22)) + QString(80, QChar(0x0416)) +
                                             QStringLiteral("\U0001F600").repeated(40));
    row("100000 marks", 2, QString(100000, u'.'), false);
  }

  void veryLongSingleTokens() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, fitsTheScreen);
    QLineEdit* edit = Fields()[field - 1];
    Paste(edit, text);

    const kessor::TCapacitorOutputs want = kessor::CalculateCapacitor(DefaultsWith(edit, text.toStdString()), ".");

    const std::optional<SeenBox> seen = ClickCalculate();
    QCOMPARE(form_->Edit6->text(), QString::fromStdString(want.Gap.value_or("")));
    QCOMPARE(form_->Edit5->text(), QString::fromStdString(want.Capacitance.value_or("")));
    QCOMPARE(seen.has_value(), want.Failure.has_value());
    if (seen) {
      const QString report = QString::fromStdString(kessor::ReportText(std::string_view(want.Failure->Message)));
      if (fitsTheScreen)
        QCOMPARE(seen->Box.Text, report);
      else
        QVERIFY(kessor_test::ShortenedFrom(seen->Box.Text, report));
      QVERIFY2(seen->Unreadable.isEmpty(), qPrintable(seen->Unreadable));
    }
    ExpectWindowWorks();
  }

  // What the box shows of a report in a given room: the report itself
  // whenever it fits wrapped, else its start and end; never a character cut
  // in two or a mark cut from its letter.
  void shownInBox_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<bool>("whole");
    const QSize screen(850, 800);
    QTest::newRow("short") << "'abc' is not a valid floating point value." << screen << true;
    QTest::newRow("empty") << "" << screen << true;
    QTest::newRow("a run of 5000 wraps inside") << QString(5000, u'7') << screen << true;
    QTest::newRow("a run of 5000 in a small room") << QString(5000, u'7') << QSize(300, 100) << false;
    QTest::newRow("blanks and runs") << QStringLiteral("12 345 ").repeated(700) + QString(900, u'9') << screen
                                     << true;
    QTest::newRow("a million") << QString(1000000, u'1') << screen << false;
    QTest::newRow("surrogate pairs") << QStringLiteral("\U0001F600").repeated(100000) << screen << false;
    QTest::newRow("combining marks") << QStringLiteral("x\u0301\u0301").repeated(100000) << screen << false;
    QTest::newRow("two lines' room") << QStringLiteral("12.7 ").repeated(400) << QSize(200, 40) << false;
  }

  void shownInBox() {
    QFETCH(QString, report);
    QFETCH(QSize, room);
    QFETCH(bool, whole);
    const QFont font = QApplication::font("QMessageBox");
    const QString shown = kessor::ShownInBox(report, font, room);
    if (whole) {
      QCOMPARE(shown, report);
      return;
    }
    QVERIFY2(kessor_test::ShortenedFrom(shown, report), qPrintable(shown.left(40)));
    for (qsizetype i = 0; i < shown.size(); ++i) {
      QVERIFY(!shown[i].isHighSurrogate() || (i + 1 < shown.size() && shown[i + 1].isLowSurrogate()));
      QVERIFY(!shown[i].isLowSurrogate() || (i > 0 && shown[i - 1].isHighSurrogate()));
      QVERIFY(!shown[i].isMark() || (i > 0 && shown[i - 1] != u' '));
    }
    // What is shown fits the room, wrapped anywhere it must.
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), 1 << 24), Qt::TextWrapAnywhere, shown);
    QVERIFY2(needed.height() <= room.height(), qPrintable(QString::number(needed.height())));
  }

 private:
  QList<QLineEdit*> Fields() const { return kessor_test::InputFields(*form_); }

  // The inputs at their default texts, but `text` in the input of `field`.
  static kessor::TCapacitorInputs DefaultsWith(const QLineEdit* field, const std::string& text) {
    kessor::TCapacitorInputs inputs = kessor::DefaultInputs();
    inputs.*kessor::InputOf(field->objectName().toStdString())->Member = text;
    return inputs;
  }

  // Replaces the field's text by a paste, as a user does: a click into the
  // field, Ctrl+A, Ctrl+V.
  static void Paste(QLineEdit* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  }

  // Clicks Calculate; gives the error box it brought up, if any, and whether
  // the box could be read.
  std::optional<SeenBox> ClickCalculate() {
    SeenBox seen;
    const auto box = kessor_test::CatchErrorBox(
        [&] { QTest::mouseClick(form_->Button1, Qt::LeftButton); },
        [&] {
          seen.Unreadable = WhyUnreadable(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        });
    if (!box) return std::nullopt;
    seen.Box = *box;
    return seen;
  }

  // After whatever came before, the window is active and computes the
  // start-up example again.
  void ExpectWindowWorks() {
    QTRY_VERIFY_WITH_TIMEOUT(form_->isActiveWindow(), kessor_test::kPatienceMs);
    kessor_test::TypeDefaults(*form_);
    QCOMPARE(kessor_test::PressCalculate(*form_), std::nullopt);
    QCOMPARE(form_->Edit6->text(), QStringLiteral("2.286"));
    QCOMPARE(form_->Edit5->text(), QStringLiteral("163.677"));
  }

};

KESSOR_UI_TEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
