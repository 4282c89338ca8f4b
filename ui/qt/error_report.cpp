// SPDX-License-Identifier: MIT
#include "ui/qt/error_report.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "ui/common/box_text.h"

namespace kessor {
namespace {

// What the box needs around its text: the icon column and the margins beside
// it, and the caption, the margins and the button row above and below it,
// with room to spare for any style and window manager.
constexpr int kBesideText = 100;
constexpr int kAboveAndBelowText = 150;

// How far the box's text got when laid out: the height of its lines, and
// where the last line that fitted ends.
struct LaidOut {
  qreal Height = 0;
  qsizetype End = 0;
  bool Whole = true;  // false: a line would have ended below the room
};

// Lays `layout` out as the box's text, in lines `width` pixels wide placed one
// below the other: broken at blanks where it can, anywhere inside a run too
// long for a line. Stops before a line that would end lower than `height`.
LaidOut LayOutLines(QTextLayout& layout, qreal width, qreal height = std::numeric_limits<qreal>::infinity()) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  LaidOut done;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (done.Height + line.height() > height) {
      done.Whole = false;
      break;
    }
    line.setPosition(QPointF(0, done.Height));
    done.Height += line.height();
    done.End = line.textStart() + line.textLength();
  }
  layout.endLayout();
  return done;
}

// The box's text as the toolkit lays it out, for the shortening rule.
class QtBoxTextLayout final : public BoxTextLayout {
 public:
  explicit QtBoxTextLayout(const QFont& font) : font_(font) {}
  std::size_t EndOfWhatFits(std::u16string_view text, Size room) const override {
    QTextLayout layout(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())), font_);
    const LaidOut done = LayOutLines(layout, room.Width, room.Height);
    return done.Whole ? std::u16string_view::npos : static_cast<std::size_t>(done.End);
  }

 private:
  QFont font_;
};

// The box's text. The toolkit's own label wraps only at blanks, so that a
// long run of digits would run out of the box; this one wraps inside such a
// run too, and is as wide as its text on one line (the box makes it no wider
// than the screen allows).
class MessageText : public QLabel {
 public:
  explicit MessageText(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("kessor_message_text"));
    setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    QTextLayout layout(text(), font());
    return static_cast<int>(std::ceil(LayOutLines(layout, std::max(width, 1)).Height));
  }
  QSize minimumSizeHint() const override {
    const int width = std::max(fontMetrics().horizontalAdvance(text()), 1);
    return {width, heightForWidth(width)};
  }
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    QTextLayout layout(text(), font());
    LayOutLines(layout, width());
    layout.draw(&painter, QPointF(0, 0));
  }
};

// A QMessageBox that shows its text in a MessageText, and whose Ctrl+C
// copies the whole message, also when the box shows it shortened.
class ErrorBox : public QMessageBox {
 public:
  ErrorBox(const QString& message, const QString& caption, QWidget* parent)
      : QMessageBox(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, parent),
        message_(message),
        text_(new MessageText(this)) {
    // Setting the modality takes the frame's hints away: it comes first.
    setWindowModality(Qt::ApplicationModal);
    // A message box's frame: a close box and a system menu, nothing to
    // minimise or maximise it (without the customising hint the window
    // system would offer those too).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
  }

  // What the box shows.
  void SetShown(const QString& shown) {
    setText(shown);
    text_->setText(shown);
  }

  // The font of the box's text.
  QFont TextFont() const { return text_->font(); }

 protected:
  // The toolkit's label gives its place to the box's own text before the
  // box takes its size.
  void showEvent(QShowEvent* event) override {
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      if (layout() != nullptr && layout()->indexOf(text_) < 0) delete layout()->replaceWidget(label, text_);
      text_->setTextInteractionFlags(label->textInteractionFlags());
      text_->setAlignment(label->alignment());
      // The toolkit keeps using its label (the box's text() is the label's),
      // so it stays, hidden and out of the box: assistive technology finds
      // the message once, in the box's own text, also where it reads hidden
      // objects.
      label->hide();
      label->setParent(nullptr);
      toolkitLabel_.reset(label);
    }
    QMessageBox::showEvent(event);
  }


  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(message_);
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

 private:
  QString message_;
  MessageText* text_;
  std::unique_ptr<QLabel> toolkitLabel_;
};

// The program's other windows are disabled while a box is open, so that
// nothing reaches them, assistive technology included, and they report
// themselves disabled: what each holds is disabled (the window itself stays
// enabled, since a box is a window standing on it and would be disabled
// with it). A disabled window looks as it did: it is painted once more first,
// so that it shows what its controls hold now (a result written just before
// the failure), and then not again until it is enabled. Afterwards all is
// enabled again with the focus where it was.
class OtherWindowsDisabled {
 public:
  explicit OtherWindowsDisabled(const QWidget* box) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window == box || !window->isVisible()) continue;
      const QPointer<QWidget> focus = window->focusWidget();
      if (window->updatesEnabled()) {
        window->repaint();
        window->setUpdatesEnabled(false);
        frozen_.append(window);
      }
      for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow() || !widget->isEnabled()) continue;
        widget->setEnabled(false);
        disabled_.append(widget);
      }
      if (focus != nullptr) focus_.append(focus);
    }
  }
  ~OtherWindowsDisabled() {
    for (const QPointer<QWidget>& widget : std::as_const(disabled_)) {
      if (widget != nullptr) widget->setEnabled(true);
    }
    for (const QPointer<QWidget>& window : std::as_const(frozen_)) {
      if (window != nullptr) window->setUpdatesEnabled(true);
    }
    for (const QPointer<QWidget>& focus : std::as_const(focus_)) {
      if (focus != nullptr) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  QList<QPointer<QWidget>> disabled_;
  QList<QPointer<QWidget>> focus_;
  QList<QPointer<QWidget>> frozen_;
};

}  // namespace

QSize RoomForText(const QScreen* screen) {
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  // The toolkit makes a box as wide as a screen of up to 1024 pixels, else
  // 480 pixels narrower than the screen, and never wider than 1000.
  const int widest = area.width() <= 1024 ? area.width() : std::min(area.width() - 480, 1000);
  return {std::max(widest - kBesideText, 1), std::max(area.height() - kAboveAndBelowText, 1)};
}

QString ShownInBox(const QString& report, const QFont& font, QSize room) {
  return QString::fromStdU16String(
      ShownInBox(report.toStdU16String(), QtBoxTextLayout(font), Size{room.width(), room.height()}));
}

void ShowException(const QString& report, const QString& caption) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

  const QPointer<QWidget> active = QApplication::activeWindow();
  ErrorBox box(report, caption, active);
  box.setTextFormat(Qt::PlainText);
  const QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
  box.SetShown(ShownInBox(report, box.TextFont(), RoomForText(screen)));
  // A screen reader names the stop icon as what it stands for.
  if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
    icon->setAccessibleName(QStringLiteral("Error"));
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  {
    const OtherWindowsDisabled disabled(&box);
    box.exec();
  }

  // The window that was active before gets the focus back, on window systems
  // that do not hand it back by themselves too.
  if (active != nullptr && active->isVisible()) active->activateWindow();
}

}  // namespace kessor
