// SPDX-License-Identifier: MIT
// The window as it opens: caption, size, look, every control's place, text
// and state, the pictures, and the fitting to other resolutions and fonts.
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <climits>

#include "ui/common/control_table.h"
#include "ui/qt/Kessor_1.h"
#include "ui/qt/tab_control.h"
#include "ui/qt/window_font.h"
#include "ui_test_main.h"
#include "window_driver.h"
#include "window_fixture.h"

using kessor::TForm1;

namespace {

using kessor::ControlKind;
using kessor::kControls;

QString FromTable(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QRect FromTable(const kessor::Rect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

// The class that stands for each kind of control in the form description.
const char* ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::TabControl:
      return "kessor::TTabControl";
    case ControlKind::Label:
    case ControlKind::Image:
      return "QLabel";
    case ControlKind::Edit:
      return "QLineEdit";
    case ControlKind::Button:
      return "QPushButton";
  }
  return "";
}

// The font as it is apart from the letter spacing, which a label may narrow
// to fit its caption.
QFont WithoutSpacing(QFont font) {
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  return font;
}

// Whether `label` shows all of its caption: drawn in a label 40 pixels
// wider, nothing of the caption reaches beyond the label's own width.
bool ShowsWholeCaption(const QLabel& label) {
  QLabel wide(label.text());
  wide.setFont(label.font());
  wide.setTextFormat(label.textFormat());
  wide.setAlignment(label.alignment());
  wide.setAutoFillBackground(true);
  wide.setPalette(label.palette());
  wide.resize(label.width() + 40, label.height());
  const QImage image = wide.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb background = image.pixel(image.width() - 1, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = label.width(); x < image.width(); ++x)
      if (image.pixel(x, y) != background) return false;
  return true;
}

QString TextOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
  if (auto* tabs = qobject_cast<kessor::TTabControl*>(w)) {
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    return captions.join(u'|');
  }
  return {};
}

bool IsGrey(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) return false;
    }
  return true;
}

// Every pixel of `image` outside the top-left `shown` rectangle is white.
bool OnlyWhiteOutside(const QImage& image, const QSize& shown) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((x >= shown.width() || y >= shown.height()) && image.pixel(x, y) != qRgb(255, 255, 255)) return false;
  return true;
}

int Darkest(const QImage& image) {
  int darkest = 255;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qRed(image.pixel(x, y)));
  return darkest;
}

}  // namespace

class FormTest : public kessor_test::WindowTest {
  Q_OBJECT

 private slots:

  void window() {
    QVERIFY(kessor_test::ShowAndActivate(*form_));
    QCOMPARE(form_->windowTitle(), FromTable(kessor::kWindowCaption));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Kessor Electrode Capacitance Calculator V 0.1"));
    // The outer size includes the frame that the window system reports.
    QCOMPARE(form_->frameGeometry().size(), QSize(kessor::kWindowOuterSize.Width, kessor::kWindowOuterSize.Height));
    QCOMPARE(form_->frameGeometry().size(), QSize(657, 478));
    const QMargins frame = form_->windowHandle()->frameMargins();
    QCOMPARE(form_->size(), QSize(657 - frame.left() - frame.right(), 478 - frame.top() - frame.bottom()));
    QVERIFY(!form_->horizontalScrollBar()->isVisible());
    QVERIFY(!form_->verticalScrollBar()->isVisible());
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
    QCOMPARE(form_->windowType(), Qt::Window);
    QVERIFY(!(form_->windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(form_->maximumSize().width() >= QWIDGETSIZE_MAX);  // resizable
    // The window's colour is the button face's, also around the content.
    QCOMPARE(form_->viewport()->palette().color(form_->viewport()->backgroundRole()),
             QApplication::palette().color(QPalette::Button));
  }

  // One font for every control: Tahoma (here the Wine stand-in), 11 pixels;
  // a label may only set its letters closer.
  void font() {
    const QFont font = form_->font();
    QCOMPARE(font.family(), FromTable(kessor::kFontFamily));
    QCOMPARE(font.pixelSize(), kessor::kFontPixelHeight);
    QVERIFY(!font.bold() && !font.italic() && !font.underline());
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    QCOMPARE(font.letterSpacing(), 0.0);
    for (QWidget* w : form_->findChildren<QWidget*>()) {
      QCOMPARE(WithoutSpacing(w->font()), WithoutSpacing(font));
      if (qobject_cast<QLabel*>(w) == nullptr) QCOMPARE(w->font(), font);
      QVERIFY(w->font().letterSpacing() <= 0.0);
    }
  }

  void controls_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < kControls.size(); ++i) QTest::newRow(kControls[i].Name.data()) << static_cast<int>(i);
  }
  void controls() {
    QFETCH(int, row);
    const kessor::Control& c = kControls[static_cast<std::size_t>(row)];
    QWidget* w = form_->findChild<QWidget*>(FromTable(c.Name));
    QVERIFY(w != nullptr);
    QCOMPARE(w->metaObject()->className(), ClassOf(c.Kind));
    QCOMPARE(TextOf(w), FromTable(c.Text));
    QCOMPARE(w->isEnabled(), c.Enabled);
    QCOMPARE(w->toolTip(), QString());
    QCOMPARE(w->parentWidget(), row == 0 ? form_->widget() : static_cast<QWidget*>(form_->TabControl1));
    // Labels too keep the table's size, whatever the font measures.
    QCOMPARE(w->geometry(), FromTable(c.Bounds));
    QCOMPARE(w->focusPolicy() != Qt::NoFocus, c.TabOrder != kessor::kNoTabStop);

    auto* label = qobject_cast<QLabel*>(w);
    if (c.Kind == ControlKind::Label) {
      QVERIFY(label != nullptr);
      QVERIFY(label->buddy() != nullptr);
      QCOMPARE(label->buddy()->objectName(), FromTable(c.Buddy));
      // The whole caption within the label, opaque, to the left of its field
      // and 8 pixels lower.
      QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
      QVERIFY(ShowsWholeCaption(*label));
      QVERIFY(w->geometry().right() < label->buddy()->x());
      QCOMPARE(w->y(), label->buddy()->y() + 8);
      QVERIFY(label->autoFillBackground());
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    } else if (label != nullptr) {
      QCOMPARE(label->buddy(), nullptr);
    }
    // A picture is named by what it shows.
    QCOMPARE(w->accessibleName(), FromTable(c.PictureName));
  }

  // Each row of the table is one control, of its name, that stands in the
  // window's creation order on the tab strip; the named members are those
  // controls.
  void membersAndCreationOrder() {
    for (const kessor::Control& c : kControls)
      QCOMPARE(form_->findChild<QWidget*>(FromTable(c.Name)), form_->ControlOf(c));
    const QList<QWidget*> members{form_->TabControl1, form_->Edit1,   form_->Label1, form_->Edit2,
                                  form_->Label2,      form_->Edit3,   form_->Label3, form_->Edit4,
                                  form_->Label4,      form_->Image1,  form_->Edit5,  form_->Label5,
                                  form_->Button1,     form_->Image2,  form_->Edit6,  form_->Label6};
    for (QWidget* m : members) QCOMPARE(form_->ControlOf(*kessor::ControlNamed(m->objectName().toStdString())), m);

    QStringList created;
    for (QObject* child : form_->TabControl1->children())
      if (child->isWidgetType() && QRegularExpression(QStringLiteral("^(Label|Edit|Image|Button)\\d$"))
                                       .match(child->objectName())
                                       .hasMatch())
        created << child->objectName();
    QStringList expected;
    for (const kessor::Control& c : kControls)
      if (&c != &kessor::kTabControl) expected << FromTable(c.Name);
    QCOMPARE(created, expected);
  }

  // The focus chain of the form description runs in the table's tab order,
  // Edit6 included (the keyboard skips it because it is disabled).
  void tabOrder() {
    QStringList expected{FromTable(kessor::kTabControl.Name)};
    for (int order = 0; order < int(kControls.size()); ++order)
      for (const kessor::Control& c : kControls)
        if (&c != &kessor::kTabControl && c.TabOrder == order) expected << FromTable(c.Name);
    QStringList chain;
    QWidget* w = form_->TabControl1;
    do {
      if ((w->focusPolicy() & Qt::TabFocus) && kessor::ControlNamed(w->objectName().toStdString()) != nullptr)
        chain << w->objectName();
      w = w->nextInFocusChain();
    } while (w != form_->TabControl1 && chain.size() <= expected.size());
    QCOMPARE(chain, expected);
  }

  void tabStrip() {
    kessor::TTabControl* tabs = form_->TabControl1;
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->shape(), QTabBar::RoundedNorth);
    QCOMPARE(tabs->tabRect(0).top(), 0);
    QCOMPARE(tabs->tabRect(0).left(), 0);
    QVERIFY(tabs->tabRect(0).height() < form_->Label1->y());  // the tabs stay above the controls
  }

  // The toolkit's limit of 32767 characters does not apply.
  void editFieldsHaveNoLengthLimit() {
    for (QLineEdit* edit : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6})
      QCOMPARE(edit->maxLength(), INT_MAX);
    QVERIFY(kessor_test::ShowAndActivate(*form_));
    const QString longText(40000, u'1');
    form_->Edit1->setText(longText);
    QCOMPARE(form_->Edit1->text().size(), 40000);
    QTest::mouseClick(form_->Edit1, Qt::LeftButton);
    QTest::keyClick(form_->Edit1, Qt::Key_End);
    QTest::keyClicks(form_->Edit1, QStringLiteral("23"));
    QCOMPARE(form_->Edit1->text().size(), 40002);
  }

  // The window holds the table's controls and nothing else that shows: the
  // tab strip on the content, every other control on the tab strip, and no
  // menu, tool bar or status bar beside them.
  void nothingBeyondTheTable() {
    QVERIFY(kessor_test::ShowAndActivate(*form_));
    QStringList expected;
    for (const kessor::Control& c : kControls) expected << FromTable(c.Name);
    QStringList shown;
    for (QWidget* w : form_->findChildren<QWidget*>()) {
      if (!w->isVisible() || w == form_->viewport() || w == form_->widget()) continue;
      // Only what a control holds of its own, inside it, may show besides.
      bool insideControl = false;
      for (QWidget* parent = w->parentWidget(); parent != nullptr; parent = parent->parentWidget())
        if (parent != form_->TabControl1 && kessor::ControlNamed(parent->objectName().toStdString()) != nullptr)
          insideControl = true;
      if (!insideControl) shown << w->objectName();
    }
    QCOMPARE(shown, expected);
    QVERIFY(!form_->Button1->isDefault());
    QVERIFY(!form_->Button1->isFlat());
  }

  void pictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Image1, the formula") << "Image1" << ":/pictures/formula.bmp" << QSize(192, 74);
    QTest::newRow("Image2, the tubes") << "Image2" << ":/pictures/tubes.bmp" << QSize(210, 363);
  }
  void pictures() {
    QFETCH(QString, name);
    QFETCH(QString, resource);
    QFETCH(QSize, size);

    // Stored as 24-bit bitmaps.
    QFile file(resource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    QCOMPARE(header.left(2), QByteArray("BM"));
    QCOMPARE(int(uchar(header[28])) | int(uchar(header[29])) << 8, 24);

    auto* box = form_->findChild<QLabel*>(name);
    QVERIFY(box != nullptr);
    const QImage picture = box->pixmap().toImage();
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture, QImage(resource));
    QVERIFY(IsGrey(picture));
    QVERIFY(Darkest(picture) < 40);                          // black drawing
    QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));      // on white
    QVERIFY(OnlyWhiteOutside(picture, box->size()));         // nothing of it clipped away
    QVERIFY(!box->hasScaledContents());

    // Drawn at its own size from the top-left corner, and opaque.
    QVERIFY(kessor_test::ShowAndActivate(*form_));
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), box->size());
    QCOMPARE(shown, picture.copy(QRect(QPoint(0, 0), box->size())).convertToFormat(QImage::Format_RGB32));
  }

  // The program's icon, compiled in, is the icon file's picture pixel for
  // pixel, its partly transparent edge included.
  void icon() {
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage file(QStringLiteral(":/pictures/kessor1.png"));
    QVERIFY(file.hasAlphaChannel());
    QCOMPARE(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
             file.convertToFormat(QImage::Format_ARGB32));
  }

  // At another resolution the font grows in proportion, and the controls with
  // the font's line height; the window's own size stays, so scroll bars show.
  // The numbers are those the Tahoma stand-in gives: its line is 11 pixels
  // high at 11 pixels, 14 at 14, 17 at 17 and 8 at 8, so that the text
  // height is 17 at 120 pixels per inch, 20 at 144 and 9 at 72.
  void otherResolution_data() {
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QRect>("tabControl");
    QTest::addColumn<QRect>("edit1");
    QTest::addColumn<QRect>("button1");
    QTest::addColumn<QRect>("image2");
    QTest::addColumn<QRect>("label4");
    QTest::newRow("120") << 120 << 14 << QRect(10, 31, 828, 535) << QRect(680, 63, 75, 27)
                         << QRect(607, 471, 148, 43) << QRect(21, 42, 273, 472) << QRect(471, 230, 199, 17);
    QTest::newRow("144") << 144 << 17 << QRect(12, 37, 974, 629) << QRect(800, 74, 88, 32)
                         << QRect(714, 554, 174, 51) << QRect(25, 49, 322, 555) << QRect(554, 271, 234, 20);
    QTest::newRow("72") << 72 << 8 << QRect(6, 17, 438, 283) << QRect(360, 33, 39, 15)
                        << QRect(321, 249, 78, 23) << QRect(11, 22, 145, 250) << QRect(249, 122, 105, 9);
  }
  void otherResolution() {
    QFETCH(int, pixelsPerInch);
    QFETCH(int, pixelSize);
    QFETCH(QRect, tabControl);
    QFETCH(QRect, edit1);
    QFETCH(QRect, button1);
    QFETCH(QRect, image2);
    QFETCH(QRect, label4);
    TForm1 form(kessor::DesignWindowFont(), pixelsPerInch);
    QCOMPARE(form.font().pixelSize(), pixelSize);
    QCOMPARE(form.TabControl1->geometry(), tabControl);
    QCOMPARE(form.Edit1->geometry(), edit1);
    QCOMPARE(form.Button1->geometry(), button1);
    QCOMPARE(form.Image2->geometry(), image2);
    QCOMPARE(form.Label4->geometry(), label4);
    for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6})
      QVERIFY2(ShowsWholeCaption(*label), qPrintable(label->objectName()));
    QCOMPARE(form.widget()->size(), QSize(tabControl.right() + 1, tabControl.bottom() + 1));

    QVERIFY(kessor_test::ShowAndActivate(form));
    QCOMPARE(form.frameGeometry().size(), QSize(657, 478));
    const bool larger = pixelsPerInch > 96;
    QCOMPARE(form.horizontalScrollBar()->isVisible(), larger);
    QCOMPARE(form.verticalScrollBar()->isVisible(), larger);
  }

  // At the design resolution nothing is scaled, whatever the line height of
  // the font that stands in.
  void designResolutionScalesNothing_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("lineHeight");
    QTest::newRow("the Tahoma stand-in") << "Tahoma" << 11;
    QTest::newRow("DejaVu Serif") << "DejaVu Serif" << 13;
  }
  void designResolutionScalesNothing() {
    QFETCH(QString, family);
    QFETCH(int, lineHeight);
    kessor::WindowFont design = kessor::DesignWindowFont();
    design.Font.setFamily(family);
    QCOMPARE(QFontMetrics(design.Font).height(), lineHeight);
    TForm1 form(design, 96);
    for (const kessor::Control& c : kControls)
      QCOMPARE(form.findChild<QWidget*>(FromTable(c.Name))->geometry(), FromTable(c.Bounds));
  }

  // Without Tahoma a sans-serif font is made small enough that every label
  // ends left of its field; the controls stay where they are.
  void withoutTahoma() {
    QFont sans(QStringLiteral("DejaVu Sans"));
    sans.setPixelSize(11);
    QVERIFY(QFontMetrics(sans).horizontalAdvance(form_->Label4->text()) > 520 - 360);  // too wide at 11
    TForm1 form(kessor::WindowFont{sans, false}, 96);
    QVERIFY(form.font().pixelSize() < 11);
    QVERIFY(form.font().pixelSize() >= 8);
    for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6}) {
      QCOMPARE(label->geometry(), FromTable(kessor::ControlNamed(label->objectName().toStdString())->Bounds));
      QVERIFY(QFontMetrics(form.font()).horizontalAdvance(label->text()) <= label->buddy()->x() - label->x());
      QVERIFY(ShowsWholeCaption(*label));
    }
    QCOMPARE(form.Edit4->geometry(), QRect(520, 168, 57, 21));
  }

};

KESSOR_UI_TEST_MAIN(FormTest)
#include "form_test.moc"
