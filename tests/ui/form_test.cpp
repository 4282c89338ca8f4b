// The window as it opens: caption, size, look, every control's place, text
// and state, the pictures, and the fitting to other resolutions and fonts.
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <climits>

#include "ui/qt/Kessor_1.h"
#include "ui/qt/form_scaling.h"
#include "ui/qt/tab_control.h"
#include "ui/qt/window_font.h"
#include "ui_test_main.h"
#include "window_driver.h"

using kessor::TForm1;

namespace {

struct TControlRow {
  const char* Name;
  const char* Kind;
  QRect Geometry;  // for labels the width is the caption's
  const char* Text;
  bool Enabled;
};

// In the order in which the window creates them; every control but the tab
// strip sits on the tab strip.
const TControlRow ControlTable[] = {
    {"TabControl1", "kessor::TTabControl", {8, 24, 633, 409}, "Cylindrical Capacitor", true},
    {"Label1", "QLabel", {456, 56, 0, 13}, "OD in mm:=", true},
    {"Label2", "QLabel", {456, 96, 0, 13}, " ID in mm:=", true},
    {"Label3", "QLabel", {440, 136, 0, 13}, "length in mm:=", true},
    {"Label4", "QLabel", {360, 176, 0, 13}, "  Dielectrical constant in pF/m:=", true},
    {"Image1", "QLabel", {392, 240, 185, 73}, "", true},
    {"Label5", "QLabel", {408, 336, 0, 13}, "Capacitance in pF:=", true},
    {"Image2", "QLabel", {16, 32, 209, 361}, "", true},
    {"Label6", "QLabel", {448, 216, 0, 13}, " Gap in mm:=", true},
    {"Edit1", "QLineEdit", {520, 48, 57, 21}, "12.7", true},
    {"Edit2", "QLineEdit", {520, 88, 57, 21}, "17.272", true},
    {"Edit3", "QLineEdit", {520, 128, 57, 21}, "100", true},
    {"Edit4", "QLineEdit", {520, 168, 57, 21}, "80.1", true},
    {"Edit5", "QLineEdit", {512, 328, 65, 21}, "", true},
    {"Button1", "QPushButton", {464, 360, 113, 33}, "Calculate", true},
    {"Edit6", "QLineEdit", {520, 208, 57, 21}, "", false},
};

QString TextOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
  if (auto* tabs = qobject_cast<kessor::TTabControl*>(w)) return tabs->tabs().join(u'|');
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

class FormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = std::make_unique<TForm1>(); }
  void cleanup() { form_.reset(); }

  void window() {
    QVERIFY(kessor_test::ShowAndActivate(*form_));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Kessor Electrode Capacitance Calculator V 0.1"));
    // The outer size includes the frame that the window system reports.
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

  // One font for every control: Tahoma (here the Wine stand-in), 11 pixels.
  void font() {
    const QFont font = form_->font();
    QCOMPARE(font.family(), QStringLiteral("Tahoma"));
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(!font.bold() && !font.italic() && !font.underline());
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    for (QWidget* w : form_->findChildren<QWidget*>()) QCOMPARE(w->font(), font);
  }

  void controls_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(ControlTable)); ++i) QTest::newRow(ControlTable[i].Name) << i;
  }
  void controls() {
    QFETCH(int, row);
    const TControlRow& c = ControlTable[row];
    QWidget* w = form_->findChild<QWidget*>(QString::fromLatin1(c.Name));
    QVERIFY(w != nullptr);
    QCOMPARE(w->metaObject()->className(), c.Kind);
    QCOMPARE(TextOf(w), QString::fromUtf8(c.Text));
    QCOMPARE(w->isEnabled(), c.Enabled);
    QCOMPARE(w->toolTip(), QString());
    QCOMPARE(w->parentWidget(), row == 0 ? form_->widget() : static_cast<QWidget*>(form_->TabControl1));

    auto* label = qobject_cast<QLabel*>(w);
    if (label != nullptr && label->buddy() != nullptr) {
      // Sized to its caption, opaque, to the left of its field and 8 pixels lower.
      const int captionWidth = QFontMetrics(form_->font()).horizontalAdvance(label->text());
      QCOMPARE(w->geometry(), QRect(c.Geometry.topLeft(), QSize(captionWidth, c.Geometry.height())));
      QVERIFY(w->geometry().right() < label->buddy()->x());
      QCOMPARE(w->y(), label->buddy()->y() + 8);
      QVERIFY(label->autoFillBackground());
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    } else {
      QCOMPARE(w->geometry(), c.Geometry);
    }
  }

  // The members are the controls of the same names, in the window's order of
  // creation on the tab strip.
  void membersAndCreationOrder() {
    QWidget* members[] = {form_->TabControl1, form_->Edit1, form_->Label1, form_->Edit2, form_->Label2,
                          form_->Edit3,       form_->Label3, form_->Edit4, form_->Label4, form_->Image1,
                          form_->Edit5,       form_->Label5, form_->Button1, form_->Image2, form_->Edit6,
                          form_->Label6};
    for (QWidget* m : members) QCOMPARE(form_->findChild<QWidget*>(m->objectName()), m);
    QCOMPARE(QString::fromLatin1(form_->Edit1->metaObject()->className()), QStringLiteral("QLineEdit"));

    QStringList created;
    for (QObject* child : form_->TabControl1->children())
      if (child->isWidgetType() && QRegularExpression(QStringLiteral("^(Label|Edit|Image|Button)\\d$"))
                                       .match(child->objectName())
                                       .hasMatch())
        created << child->objectName();
    QStringList expected;
    for (const TControlRow& c : ControlTable)
      if (QLatin1StringView(c.Name) != QLatin1StringView("TabControl1")) expected << QString::fromLatin1(c.Name);
    QCOMPARE(created, expected);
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

  void noMenusOrBars() {
    QCOMPARE(form_->findChildren<QMenuBar*>().size(), 0);
    QCOMPARE(form_->findChildren<QStatusBar*>().size(), 0);
    QCOMPARE(form_->findChildren<QToolBar*>().size(), 0);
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
  void otherResolution_data() {
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("120") << 120 << 14;
    QTest::newRow("144") << 144 << 17;
    QTest::newRow("72") << 72 << 8;
  }
  void otherResolution() {
    QFETCH(int, pixelsPerInch);
    QFETCH(int, pixelSize);
    const kessor::TWindowFont design = kessor::DesignWindowFont();
    TForm1 form(design, pixelsPerInch);
    QCOMPARE(form.font().pixelSize(), pixelSize);

    QFont scaled = design.Font;
    scaled.setPixelSize(pixelSize);
    const int textHeight = 13 * QFontMetrics(scaled).height() / double(QFontMetrics(design.Font).height()) + 0.5;
    QCOMPARE(kessor::TextHeight(design.Font, form.font()), textHeight);
    auto scale = [&](int v) { return int(v * textHeight / 13.0 + 0.5); };
    QCOMPARE(form.TabControl1->geometry(), QRect(scale(8), scale(24), scale(633), scale(409)));
    QCOMPARE(form.Edit1->geometry(), QRect(scale(520), scale(48), scale(57), scale(21)));
    QCOMPARE(form.Button1->geometry(), QRect(scale(464), scale(360), scale(113), scale(33)));
    QCOMPARE(form.Image2->geometry(), QRect(scale(16), scale(32), scale(209), scale(361)));
    QCOMPARE(form.Label4->geometry(),
             QRect(scale(360), scale(176), QFontMetrics(form.font()).horizontalAdvance(form.Label4->text()), textHeight));
    QCOMPARE(form.widget()->size(), QSize(scale(8) + scale(633), scale(24) + scale(409)));

    QVERIFY(kessor_test::ShowAndActivate(form));
    QCOMPARE(form.frameGeometry().size(), QSize(657, 478));
    const bool larger = textHeight > 13;
    QCOMPARE(form.horizontalScrollBar()->isVisible(), larger);
    QCOMPARE(form.verticalScrollBar()->isVisible(), larger);
  }

  // At the design resolution nothing is scaled, whatever font stands in.
  void designResolutionScalesNothing() {
    kessor::TWindowFont tall = kessor::DesignWindowFont();
    tall.Font.setFamily(QStringLiteral("DejaVu Serif"));
    QCOMPARE(kessor::TextHeight(tall.Font, tall.Font), 13);
    TForm1 form(tall, 96);
    QCOMPARE(form.Edit4->geometry(), QRect(520, 168, 57, 21));
    QCOMPARE(form.TabControl1->geometry(), QRect(8, 24, 633, 409));
  }

  // Without Tahoma a sans-serif font is made small enough that every label
  // ends left of its field; the controls stay where they are.
  void withoutTahoma() {
    QFont sans(QStringLiteral("DejaVu Sans"));
    sans.setPixelSize(11);
    QVERIFY(QFontMetrics(sans).horizontalAdvance(form_->Label4->text()) > 520 - 360);  // too wide at 11
    TForm1 form(kessor::TWindowFont{sans, false}, 96);
    QVERIFY(form.font().pixelSize() < 11);
    QVERIFY(form.font().pixelSize() >= 8);
    for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6}) {
      QCOMPARE(label->width(), QFontMetrics(form.font()).horizontalAdvance(label->text()));
      QVERIFY(label->x() + label->width() <= label->buddy()->x());
    }
    QCOMPARE(form.Edit4->geometry(), QRect(520, 168, 57, 21));
  }

 private:
  std::unique_ptr<TForm1> form_;
};

KESSOR_UI_TEST_MAIN(FormTest)
#include "form_test.moc"
