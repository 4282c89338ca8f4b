// Hostile input through the real window: megabytes pasted into a field,
// markup and format directives, NUL characters, invalid and mixed-direction
// Unicode and very long single tokens. Each gives the calculation's result or
// its error box; the box fits the screen and shows its text readably
// (shortened, see ShownInBox, when the text is huge); nothing typed is taken
// as markup or format; and the window works normally afterwards. How long the
// huge pastes take is measured by bench/paste_bench, not here.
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

#include "calculation/capacitor.h"
#include "ui/qt/Kessor_1.h"
#include "ui/qt/error_report.h"
#include "ui/qt/application.h"
#include "ui_test_main.h"
#include "window_driver.h"

using kessor::TForm1;

namespace {

// Ten megabytes, as the UTF-8 text the calculation reads.
constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;

QString Rejected(const QString& text) { return "'" + text + "' is not a valid floating point value."; }

// A message as it comes back from the calculation, which reads and quotes
// the UTF-8 form of the text: UTF-8 has no form for a lone surrogate, which
// becomes U+FFFD.
QString ThroughUtf8(const QString& message) { return QString::fromUtf8(message.toUtf8()); }

// What an error box showed, and whether it could be read.
struct TSeenBox {
  kessor_test::TErrorBox Box;
  QString Unreadable;  // empty when the box fits the screen and its text fits its label
};

// Whether the open box can be read: it lies on the screen, its OK button is
// inside it, and its text, wrapped as the label wraps it, fits the label.
QString WhyUnreadable(QMessageBox* box) {
  const QRect screen = box->screen()->availableGeometry();
  if (!screen.contains(box->frameGeometry())) return QStringLiteral("the box does not fit the screen");
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  if (ok == nullptr || !ok->isVisible() || !box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())))
    return QStringLiteral("the OK button is not in view");
  auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (label == nullptr) return QStringLiteral("no label");
  const QRect needed =
      label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1 << 24), Qt::TextWordWrap, label->text());
  if (needed.width() > label->width() || needed.height() > label->height())
    return QStringLiteral("the text needs %1 x %2 pixels, the label has %3 x %4")
        .arg(needed.width())
        .arg(needed.height())
        .arg(label->width())
        .arg(label->height());
  return {};
}

}  // namespace

class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QCOMPARE(kessor::DecimalMark, '.');
    form_ = std::make_unique<TForm1>();
    QVERIFY(kessor_test::ShowAndActivate(*form_));
  }
  void cleanup() { form_.reset(); }

  // Ten megabytes pasted into a field, through the clipboard as a user does.
  // The calculation reads them all: digits that make no number beyond the
  // extended range fail, leading zeros add nothing, and other characters fail.
  void tenMegabytePaste_data() {
    QTest::addColumn<int>("field");  // 1 to 4: Edit1 to Edit4
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gap");  // empty: unchanged
    QTest::addColumn<QString>("capacitance");
    QTest::addColumn<bool>("fails");

    QTest::newRow("digits into OD") << 1 << QString(kTenMegabytes, u'7') << QString() << QString() << true;
    QTest::newRow("leading zeros into OD") << 1 << QString(kTenMegabytes - 1, u'0') + u'5' << "6.136" << "40.599"
                                           << false;
    // Markup, format directives, blanks, right-to-left letters and a NUL,
    // repeated: 11 UTF-8 bytes a round.
    const QString round = QStringLiteral("<b>%s</b> \u05d0") + QChar(0);
    const QString mixed = round.repeated(kTenMegabytes / round.toUtf8().size() + 1);
    QTest::newRow("other characters into length") << 3 << mixed << "2.286" << QString() << true;
  }

  void tenMegabytePaste() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, gap);
    QFETCH(QString, capacitance);
    QFETCH(bool, fails);
    QVERIFY(text.toUtf8().size() >= kTenMegabytes);

    QLineEdit* edit = Fields()[field - 1];
    Paste(edit, text);
    QCOMPARE(edit->text().size(), text.size());
    QVERIFY(edit->text() == text);

    const std::optional<TSeenBox> seen = ClickCalculate();

    QCOMPARE(form_->Edit6->text(), gap);
    QCOMPARE(form_->Edit5->text(), capacitance);
    QVERIFY(edit->text() == text);  // the input is never changed
    QCOMPARE(seen.has_value(), fails);
    if (seen) {
      QCOMPARE(seen->Box.Text, kessor::ShownInBox(ThroughUtf8(Rejected(text))));
      QVERIFY2(seen->Unreadable.isEmpty(), qPrintable(seen->Unreadable));
    }
    ExpectWindowWorks();
  }

  // Qt's line edit measures its whole text at every paint, a second or more
  // for megabytes: while a field holds a huge text its caret does not blink,
  // so that the idle window is not kept busy repainting it.
  void caretStaysSteadyWhileAFieldIsHuge() {
    QStyleHints* hints = QGuiApplication::styleHints();
    const int blinking = hints->cursorFlashTime();
    QVERIFY(blinking > 0);
    Paste(form_->Edit3, QString(kessor::kHugeTextLength, u'1'));
    QCOMPARE(hints->cursorFlashTime(), blinking);
    Paste(form_->Edit3, QString(kTenMegabytes, u'1'));
    QCOMPARE(hints->cursorFlashTime(), 0);
    Paste(form_->Edit5, QString(kTenMegabytes, u'2'));
    kessor_test::TypeInto(form_->Edit3, QStringLiteral("100"));
    QCOMPARE(hints->cursorFlashTime(), 0);  // Edit5 is still huge
    kessor_test::TypeInto(form_->Edit5, QString());
    QCOMPARE(hints->cursorFlashTime(), blinking);
    Paste(form_->Edit1, QString(kTenMegabytes, u'3'));
    form_.reset();  // a window closed with a huge field
    QCOMPARE(hints->cursorFlashTime(), blinking);
  }

  // A huge message is shown shortened: its start and end with a visible
  // ellipsis between them; the box stays small.
  void hugeMessageIsShortened() {
    const QString text = QStringLiteral("start") + QString(kTenMegabytes, u'x') + QStringLiteral("end");
    Paste(form_->Edit2, text);
    const std::optional<TSeenBox> seen = ClickCalculate();
    QVERIFY(seen.has_value());
    const QString shown = QString(seen->Box.Text).remove(QChar(0x200B));
    QVERIFY2(shown.startsWith(QStringLiteral("'startxxx")), qPrintable(shown.left(20)));
    QVERIFY(shown.endsWith(QStringLiteral("xxxend' is not a valid floating point value.")));
    QVERIFY(shown.contains(QStringLiteral(" \u2026 ")));
    QVERIFY(shown.size() < 300);
    QCOMPARE(seen->Box.LabelText, seen->Box.Text);
    QVERIFY2(seen->Unreadable.isEmpty(), qPrintable(seen->Unreadable));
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
    const std::optional<TSeenBox> seen = ClickCalculate();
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

  // NUL characters travel with the text: the field keeps them, the reading
  // rejects the text, and the message holds the whole text, NULs included.
  void nulCharacters_data() {
    QTest::addColumn<QString>("text");
    const QChar nul(0);
    QTest::newRow("NUL alone") << QString(nul);
    QTest::newRow("after a number") << QStringLiteral("12.7") + nul;
    QTest::newRow("before a number") << nul + QStringLiteral("12.7");
    QTest::newRow("inside a number") << QStringLiteral("12") + nul + QStringLiteral(".7");
    QTest::newRow("between blanks") << QStringLiteral(" 1 ") + nul + QStringLiteral(" ");
    QTest::newRow("many") << QString(200, nul);
  }

  void nulCharacters() {
    QFETCH(QString, text);
    Paste(form_->Edit4, text);
    QCOMPARE(form_->Edit4->text(), text);
    const std::optional<TSeenBox> seen = ClickCalculate();
    QVERIFY(seen.has_value());
    QCOMPARE(seen->Box.Text, kessor::ShownInBox(Rejected(text)));
    QCOMPARE(seen->Box.Text.count(QChar(0)), text.count(QChar(0)));
    QVERIFY2(seen->Unreadable.isEmpty(), qPrintable(seen->Unreadable));
    QCOMPARE(form_->Edit6->text(), QStringLiteral("2.286"));  // the failure came after the gap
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
    const std::optional<TSeenBox> seen = ClickCalculate();
    QVERIFY(seen.has_value());
    QCOMPARE(seen->Box.Text, kessor::ShownInBox(ThroughUtf8(Rejected(text))));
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
    auto row = [](const char* name, int field, const QString& text) { QTest::newRow(name) << field << text; };
    row("150 digits", 1, QString(150, u'1'));
    row("150 digits and a letter", 1, QString(150, u'1') + u'x');
    row("5000 nines", 2, QString(5000, u'9'));
    row("a fraction of 300 zeros", 1, QStringLiteral("0.") + QString(300, u'0') + u'1');
    row("an exponent of 5000 zeros", 3, QStringLiteral("1E") + QString(5000, u'0') + u'2');
    row("2000 letters", 4, QString(2000, u'x'));
    row("240 characters beyond Latin", 4, QString(80, QChar(0x6F22)) + QString(80, QChar(0x0416)) +
                                             QStringLiteral("\U0001F600").repeated(40));
    row("100000 marks", 2, QString(100000, u'.'));
  }

  void veryLongSingleTokens() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QLineEdit* edit = Fields()[field - 1];
    Paste(edit, text);

    kessor::TCapacitorInputs inputs{"12.7", "17.272", "100", "80.1"};
    std::string* texts[] = {&inputs.OuterDiameterOfInnerTube, &inputs.InnerDiameterOfOuterTube, &inputs.Length,
                            &inputs.DielectricConstant};
    *texts[field - 1] = text.toStdString();
    const kessor::TCapacitorOutputs want = kessor::CalculateCapacitor(inputs, '.');

    const std::optional<TSeenBox> seen = ClickCalculate();
    QCOMPARE(form_->Edit6->text(), QString::fromStdString(want.Gap.value_or("")));
    QCOMPARE(form_->Edit5->text(), QString::fromStdString(want.Capacitance.value_or("")));
    QCOMPARE(seen.has_value(), want.Failure.has_value());
    if (seen) {
      QCOMPARE(seen->Box.Text, kessor::ShownInBox(kessor::ReportText(QString::fromStdString(want.Failure->Message))));
      QVERIFY2(seen->Unreadable.isEmpty(), qPrintable(seen->Unreadable));
    }
    ExpectWindowWorks();
  }

  // What the box shows of a report: short texts as they are, long ones cut
  // in the middle, long runs given break opportunities; never a character cut
  // in two.
  void shownInBox_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("shown");
    const QString zwsp(QChar(0x200B));
    const QString x64(64, u'x');
    QTest::newRow("short") << "'abc' is not a valid floating point value."
                           << "'abc' is not a valid floating point value.";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("a run of 64") << x64 << x64;
    QTest::newRow("a run of 65") << x64 + u'y' << x64 + zwsp + u'y';
    QTest::newRow("a run of 129") << x64 + x64 + u'y' << x64 + zwsp + x64 + zwsp + u'y';
    QTest::newRow("blanks end a run") << x64 + u' ' + x64 + u'\t' + x64 << x64 + u' ' + x64 + u'\t' + x64;
    QTest::newRow("256 characters stay whole") << QString("ab ").repeated(85) + u'c'
                                               << QString("ab ").repeated(85) + u'c';
    const QString head = QString("ab ").repeated(33) + u'c', tail = u'd' + QString(" ef").repeated(33);
    QTest::newRow("257 characters are cut")
        << head + QString(57, u' ') + tail << head + QStringLiteral(" \u2026 ") + tail;
    // A surrogate pair across the cut after the first 100 stays whole.
    const QString pair = QStringLiteral("\U0001F600");
    const QString before = QString("ab ").repeated(33);  // 99
    QTest::newRow("no cut inside a pair")
        << before + pair + QString(300, u' ') << before + QStringLiteral(" \u2026 ") + QString(100, u' ');
    QTest::newRow("no break inside a pair") << QString(63, u'x') + pair + u'y'
                                            << QString(63, u'x') + pair + zwsp + u'y';
    QTest::newRow("no break before a mark") << x64 + QChar(0x0301) + QChar(0x0301) + u'y'
                                            << x64 + QChar(0x0301) + QChar(0x0301) + zwsp + u'y';
  }

  void shownInBox() {
    QFETCH(QString, report);
    QFETCH(QString, shown);
    QCOMPARE(kessor::ShownInBox(report), shown);
  }

 private:
  QList<QLineEdit*> Fields() const { return {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4}; }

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
  std::optional<TSeenBox> ClickCalculate() {
    TSeenBox seen;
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
    const QStringList defaults{"12.7", "17.272", "100", "80.1"};
    for (int i = 0; i < 4; ++i) kessor_test::TypeInto(Fields()[i], defaults[i]);
    QCOMPARE(kessor_test::PressCalculate(*form_), std::nullopt);
    QCOMPARE(form_->Edit6->text(), QStringLiteral("2.286"));
    QCOMPARE(form_->Edit5->text(), QStringLiteral("163.677"));
  }

  std::unique_ptr<TForm1> form_;
};

KESSOR_UI_TEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
