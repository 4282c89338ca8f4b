#include "ui/qt/Kessor_1.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <cmath>
#include <string>

#include "calculation/capacitor.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/application.h"
#include "ui/qt/calc_failure_exception.h"
#include "ui/qt/decimal_mark.h"
#include "ui/qt/form_scaling.h"
#include "ui/qt/huge_text.h"
#include "ui/qt/resource_image.h"
#include "ui/qt/tab_control.h"
#include "ui_Kessor_1.h"

namespace kessor {
namespace {

int PrimaryScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : DesignPixelsPerInch;
}

std::string ToCalculation(const QString& text) { return text.toUtf8().toStdString(); }

QString FromCalculation(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

// The scroll position that shows the span [start, start + length) in a view
// of `viewLength` now at `position`, moving as little as possible; a span
// longer than the view is aligned at its start.
int PositionToShow(int position, int viewLength, int start, int length) {
  if (start < position) return start;
  if (start + length > position + viewLength) return length > viewLength ? start : start + length - viewLength;
  return position;
}

}  // namespace

TForm1::TForm1() : TForm1(DesignWindowFont(), PrimaryScreenPixelsPerInch()) {}

TForm1::TForm1(const TWindowFont& designFont, int pixelsPerInch)
    : QScrollArea(nullptr), description_(std::make_unique<Ui::TForm1>()) {
  InstallAccessibility();
  description_->setupUi(this);
  TabControl1 = description_->TabControl1;
  Edit1 = description_->Edit1;
  Label1 = description_->Label1;
  Edit2 = description_->Edit2;
  Label2 = description_->Label2;
  Edit3 = description_->Edit3;
  Label3 = description_->Label3;
  Edit4 = description_->Edit4;
  Label4 = description_->Label4;
  Image1 = description_->Image1;
  Edit5 = description_->Edit5;
  Label5 = description_->Label5;
  Button1 = description_->Button1;
  Image2 = description_->Image2;
  Edit6 = description_->Edit6;
  Label6 = description_->Label6;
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
  SteadyCaretWhileHuge({Edit1, Edit2, Edit3, Edit4, Edit5});

  TabControl1->setFocus(Qt::OtherFocusReason);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && widget() != nullptr && widget()->isAncestorOf(now)) ScrollInView(now);
  });
}

TForm1::~TForm1() = default;

void TForm1::ApplyFont(const TWindowFont& designFont, int pixelsPerInch) {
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
  if (textHeight != DesignTextHeight) {
    const QList<QWidget*> controls{TabControl1, Label1, Label2, Label3, Label4, Image1, Label5, Image2,
                                   Label6,      Edit1,  Edit2,  Edit3,  Edit4,  Edit5,  Button1, Edit6};
    for (QWidget* control : controls)
      control->setGeometry(ScaledGeometry(control->geometry(), textHeight, DesignTextHeight));
  }

  // Labels take the width of their captions and the height of a line.
  const QFontMetrics metrics(font);
  for (QLabel* label : labels)
    label->setGeometry(label->x(), label->y(), metrics.horizontalAdvance(label->text()), textHeight);

  const QRect tabs = TabControl1->geometry();
  widget()->resize(tabs.x() + tabs.width(), tabs.y() + tabs.height());
}

void TForm1::Button1Click() {
  const TCapacitorInputs inputs{ToCalculation(Edit1->text()), ToCalculation(Edit2->text()),
                                ToCalculation(Edit3->text()), ToCalculation(Edit4->text())};
  const TCapacitorOutputs outputs = CalculateCapacitor(inputs, DecimalMark);
  if (outputs.Gap) Edit6->setText(FromCalculation(*outputs.Gap));
  if (outputs.Capacitance) Edit5->setText(FromCalculation(*outputs.Capacitance));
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
  resize((OuterSize - frame).expandedTo(LeastClientSize));
}

// Focus moves as the window's own; the scrolling into view that follows any
// change of focus is ScrollInView's.
bool TForm1::focusNextPrevChild(bool next) { return QAbstractScrollArea::focusNextPrevChild(next); }

void TForm1::ScrollInView(QWidget* control) {
  const QRect r(control->mapTo(widget(), QPoint(0, 0)), control->size());
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setValue(PositionToShow(h->value(), viewport()->width(), r.x(), r.width()));
  v->setValue(PositionToShow(v->value(), viewport()->height(), r.y(), r.height()));
}

}  // namespace kessor
