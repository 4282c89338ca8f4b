#include "ui/qt/Kessor_1.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <cmath>
#include <string>

#include "calculation/capacitor.h"
#include "ui/common/control_table.h"
#include "ui/common/decimal_mark.h"
#include "ui/common/form_scaling.h"
#include "ui/common/label_fit.h"
#include "ui/common/scroll_into_view.h"
#include "ui/qt/application.h"
#include "ui/qt/field_paste.h"
#include "ui/qt/resource_image.h"

namespace kessor {
namespace {

int PrimaryScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDesignPixelsPerInch;
}

// The window font at the screen's resolution.
QFont FontForResolution(const QFont& designFont, int pixelsPerInch) {
  QFont font = designFont;
  font.setPixelSize(FontHeightForResolution(designFont.pixelSize(), pixelsPerInch));
  return font;
}

// The text height that decides the scaling of the controls, from the line
// heights of the font at the design resolution and now.
int TextHeight(const QFont& designFont, const QFont& font) {
  return TextHeightFor(QFontMetrics(designFont).height(), QFontMetrics(font).height());
}

QRect ScaledGeometry(const QRect& g, int textHeight) {
  const Rect scaled = ScaledBounds(Rect{g.x(), g.y(), g.width(), g.height()}, textHeight);
  return QRect(scaled.Left, scaled.Top, scaled.Width, scaled.Height);
}

std::string ToCalculation(const QString& text) { return text.toUtf8().toStdString(); }

QString FromCalculation(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A result is shown from its first character, as the Windows edit control
// shows a text set from outside: setting the text alone would leave the
// caret at its end and the field scrolled there, hiding a long result's
// first digits.
void ShowResult(QLineEdit* field, const std::string& text) {
  field->setText(FromCalculation(text));
  field->setCursorPosition(0);
}

// Every label names the field it labels (its buddy) and stands to its left.
bool LabelsEndLeftOfFields(const QList<QLabel*>& labels, const QFont& font) {
  const QFontMetrics metrics(font);
  for (const QLabel* label : labels) {
    if (label->buddy() == nullptr) continue;
    if (label->x() + metrics.horizontalAdvance(label->text()) > label->buddy()->x()) return false;
  }
  return true;
}

}  // namespace

TForm1::TForm1() : TForm1(DesignWindowFont(), PrimaryScreenPixelsPerInch()) {}

TForm1::TForm1(const WindowFont& designFont, int pixelsPerInch) : QScrollArea(nullptr) {
  setupUi(this);
  Image1->setPixmap(PicturePixmap(FormulaPicture));
  Image2->setPixmap(PicturePixmap(TubesPicture));

  // The area beside and below the content, seen when the window is larger
  // than the tab control, has the window's colour too.
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);

  ApplyFont(designFont, pixelsPerInch);

  // Button1's OnClick is Button1Click. The toolkit's code between a click and
  // its handler is built without exceptions, so a failure must not pass
  // through it: the handler runs through the application, which reports the
  // failure that leaves it.
  connect(Button1, &QPushButton::clicked, this, [this] { TApplication::RunHandler([this] { Button1Click(); }); });
  KeepPasteRules({Edit1, Edit2, Edit3, Edit4, Edit5});
  for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) field->installEventFilter(this);

  TabControl1->setFocus(Qt::OtherFocusReason);
}

void TForm1::ApplyFont(const WindowFont& designFont, int pixelsPerInch) {
  const QList<QLabel*> labels{Label1, Label2, Label3, Label4, Label5, Label6};

  // A general sans-serif font in place of Tahoma is made smaller until every
  // caption ends left of its field again.
  QFont design = designFont.Font;
  if (!designFont.HasTahoma) {
    while (design.pixelSize() > 1 && !LabelsEndLeftOfFields(labels, design))
      design.setPixelSize(design.pixelSize() - 1);
  }

  const QFont font = FontForResolution(design, pixelsPerInch);
  setFont(font);

  const int textHeight = TextHeight(design, font);
  if (textHeight != kDesignTextHeight) {
    const QList<QWidget*> controls{TabControl1, Label1, Label2, Label3, Label4, Image1, Label5, Image2,
                                   Label6,      Edit1,  Edit2,  Edit3,  Edit4,  Edit5,  Button1, Edit6};
    for (QWidget* control : controls)
      control->setGeometry(ScaledGeometry(control->geometry(), textHeight));
  }
  FitCaptions();

  const QRect tabs = TabControl1->geometry();
  widget()->resize(tabs.x() + tabs.width(), tabs.y() + tabs.height());
}

// The labels keep their sizes, which are what the captions measure in
// Tahoma. A caption that the font at hand measures wider is drawn with its
// letters closer together, so that all of it shows within the label.
void TForm1::FitCaptions() {
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6}) {
    QFont fitted = font();
    const int characters = static_cast<int>(label->text().size());
    double spacing = LetterSpacingToFit(QFontMetricsF(fitted).horizontalAdvance(label->text()), label->width(),
                                        characters);
    if (spacing == 0.0) continue;
    // The advance of the drawn text is rounded to whole pixels: a tenth of a
    // pixel less per letter until the rounded width fits as well, which one
    // pixel over the whole caption always does.
    fitted.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    for (int step = 0; step < 10 && QFontMetrics(fitted).horizontalAdvance(label->text()) > label->width(); ++step) {
      spacing -= 0.1;
      fitted.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    label->setFont(fitted);
  }
}

void TForm1::Button1Click() {
  const TCapacitorInputs inputs{ToCalculation(Edit1->text()), ToCalculation(Edit2->text()),
                                ToCalculation(Edit3->text()), ToCalculation(Edit4->text())};
  const TCapacitorOutputs outputs = CalculateCapacitor(inputs, DecimalMark);
  if (outputs.Gap) ShowResult(Edit6, *outputs.Gap);
  if (outputs.Capacitance) ShowResult(Edit5, *outputs.Capacitance);
  if (outputs.Failure) throw ECalcFailure(*outputs.Failure);
}

bool TForm1::event(QEvent* event) {
  const bool result = QScrollArea::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      FitOuterSize();
      break;
    default:
      break;
  }
  return result;
}

// The outer size includes the frame, which the window system reports only
// once the window is on the screen; until then the client area is the outer
// size. It is set once, and never smaller than the tab control needs.
void TForm1::FitOuterSize() {
  if (outerSizeFitted_ || !isWindow() || !isVisible()) return;
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.isNull()) return;
  outerSizeFitted_ = true;
  const QSize outer(kWindowOuterSize.Width, kWindowOuterSize.Height);
  resize((outer - frame).expandedTo(QSize(kLeastClientSize.Width, kLeastClientSize.Height)));
}

// With the focus in a field, Alt and a letter inserts nothing: the window
// has no access keys, and the letter is no part of what was typed.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) && !key->text().isEmpty() &&
        key->text().front().isPrint())
      return true;
  }
  return QScrollArea::eventFilter(watched, event);
}

// Focus moves as the window's own; the scrolling into view that follows any
// change of focus is ScrollInView's.
bool TForm1::focusNextPrevChild(bool next) {
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): QScrollArea's own version, which scrolls, is skipped on purpose
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void TForm1::ScrollInView(QWidget* control) {
  const QRect r(control->mapTo(widget(), QPoint(0, 0)), control->size());
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setValue(PositionToShow(h->value(), viewport()->width(), r.x(), r.width()));
  v->setValue(PositionToShow(v->value(), viewport()->height(), r.y(), r.height()));
}

}  // namespace kessor
