// SPDX-License-Identifier: MIT
#include "ui/qt/Kessor_1.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <cmath>
#include <limits>
#include <string>

#include "ui/common/form_scaling.h"
#include "ui/common/label_fit.h"
#include "ui/common/scroll_into_view.h"
#include "ui/qt/application.h"
#include "ui/qt/field_paste.h"
#include "ui/qt/resource_image.h"
#include "ui/qt/tab_control.h"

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

QString FromTable(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The named member for a control of the table.
template <class Widget>
void Bind(Widget*& member, QWidget* control) {
  member = static_cast<Widget*>(control);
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
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(FromTable(kWindowCaption));
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  resize(kWindowOuterSize.Width, kWindowOuterSize.Height);
  // The content: the tab control and what stands on it, at a fixed size.
  setWidgetResizable(false);
  setWidget(new QWidget);

  CreateControls();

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
  // A control that receives the focus is scrolled into view.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && widget()->isAncestorOf(now)) ScrollInView(now);
  });

  TabControl1->setFocus(Qt::OtherFocusReason);
}

// Every control of the table with its kind, name, place, text and state; the
// tab control on the content, every other control on the tab control; then
// the labels' fields and the tab order.
void TForm1::CreateControls() {
  QList<QLineEdit*> fields;
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const Control& c = kControls[i];
    QWidget* parent = &c == &kTabControl ? widget() : controls_[0];
    QWidget* control = nullptr;
    switch (c.Kind) {
      case ControlKind::TabControl: {
        auto* tabs = new TTabControl(parent);
        tabs->addTab(FromTable(c.Text));
        control = tabs;
        break;
      }
      case ControlKind::Label:
      case ControlKind::Image: {
        auto* label = new QLabel(parent);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (c.Kind == ControlKind::Label) {
          label->setTextFormat(Qt::PlainText);
          label->setText(FromTable(c.Text));
          labels_ << label;
        } else {
          label->setPixmap(PicturePixmap(c.Picture == "formula.bmp" ? FormulaPicture : TubesPicture));
          label->setAccessibleName(FromTable(c.PictureName));
        }
        control = label;
        break;
      }
      case ControlKind::Edit: {
        auto* field = new QLineEdit(FromTable(c.Text), parent);
        // The fields' own limit is kFieldTextLimit (see field_paste.h), not
        // the toolkit's 32767 characters.
        field->setMaxLength(std::numeric_limits<int>::max());
        field->installEventFilter(this);
        fields << field;
        control = field;
        break;
      }
      case ControlKind::Button: {
        auto* button = new QPushButton(FromTable(c.Text), parent);
        // Never the default button: Enter in a field does not press it.
        button->setAutoDefault(true);
        button->setDefault(false);
        control = button;
        break;
      }
    }
    control->setObjectName(FromTable(c.Name));
    control->setGeometry(c.Bounds.Left, c.Bounds.Top, c.Bounds.Width, c.Bounds.Height);
    control->setEnabled(c.Enabled);
    controls_[i] = control;
  }
  for (const Control& c : kControls)
    if (c.Kind == ControlKind::Label) static_cast<QLabel*>(ControlOf(c))->setBuddy(ControlOf(*ControlNamed(c.Buddy)));
  // The tab order runs from the tab control through its children in their
  // own order, the disabled Edit6 included (the keyboard skips it).
  QWidget* previous = ControlOf(kTabControl);
  for (int order = 0; order < static_cast<int>(kControls.size()); ++order)
    for (const Control& c : kControls)
      if (&c != &kTabControl && c.TabOrder == order) {
        QWidget::setTabOrder(previous, ControlOf(c));
        previous = ControlOf(c);
      }
  KeepPasteRules(fields);

  const auto named = [this](std::string_view name) { return ControlOf(*ControlNamed(name)); };
  Bind(TabControl1, named("TabControl1"));
  Bind(Edit1, named("Edit1"));
  Bind(Label1, named("Label1"));
  Bind(Edit2, named("Edit2"));
  Bind(Label2, named("Label2"));
  Bind(Edit3, named("Edit3"));
  Bind(Label3, named("Label3"));
  Bind(Edit4, named("Edit4"));
  Bind(Label4, named("Label4"));
  Bind(Image1, named("Image1"));
  Bind(Edit5, named("Edit5"));
  Bind(Label5, named("Label5"));
  Bind(Button1, named("Button1"));
  Bind(Image2, named("Image2"));
  Bind(Edit6, named("Edit6"));
  Bind(Label6, named("Label6"));
}

void TForm1::ApplyFont(const WindowFont& designFont, int pixelsPerInch) {
  // A general sans-serif font in place of Tahoma is made smaller until every
  // caption ends left of its field again.
  QFont design = designFont.Font;
  if (!designFont.HasTahoma) {
    while (design.pixelSize() > 1 && !LabelsEndLeftOfFields(labels_, design))
      design.setPixelSize(design.pixelSize() - 1);
  }

  const QFont font = FontForResolution(design, pixelsPerInch);
  setFont(font);

  const int textHeight = TextHeight(design, font);
  if (textHeight != kDesignTextHeight) {
    for (QWidget* control : controls_) control->setGeometry(ScaledGeometry(control->geometry(), textHeight));
  }
  FitCaptions();

  const QRect tabs = TabControl1->geometry();
  widget()->resize(tabs.x() + tabs.width(), tabs.y() + tabs.height());
}

// The labels keep their sizes, which are what the captions measure in
// Tahoma. A caption that the font at hand measures wider is drawn with its
// letters closer together, so that all of it shows within the label.
void TForm1::FitCaptions() {
  for (QLabel* label : std::as_const(labels_)) {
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

std::string TForm1::Text(const Control& field) const {
  return static_cast<const QLineEdit*>(ControlOf(field))->text().toStdString();
}

// A text set from outside is shown from its first character, as the Windows
// edit control shows it: setting the text alone would leave the caret at its
// end and the field scrolled there, hiding a long result's first digits.
void TForm1::SetText(const Control& field, std::string_view text) {
  auto* edit = static_cast<QLineEdit*>(ControlOf(field));
  edit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  edit->setCursorPosition(0);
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
