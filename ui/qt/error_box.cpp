// SPDX-License-Identifier: MIT
#include "ui/qt/error_box.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/common/box_text.h"

namespace kessor {
namespace {

// What the box needs around its text: the icon column, the margins and the
// frame beside it, and the caption, the margins and the button row above and
// below it, with room to spare for any style and window manager.
constexpr int kBesideText = 100;
constexpr int kAboveAndBelowText = 150;
// The least width of the box's text at 96 pixels per inch, where half the
// screen is less.
constexpr int kLeastTextWidth = 480;
constexpr int kDesignPixelsPerInch = 96;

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

// The box's text, wrapped at blanks and inside a run too long for a line (a
// long run of digits), as wide as its text on one line but no wider than
// `widest`.
class MessageText : public QLabel {
 public:
  MessageText(const QString& text, int widest, QWidget* parent) : QLabel(parent), widest_(std::max(widest, 1)) {
    setObjectName(QStringLiteral("kessor_message_text"));
    setTextFormat(Qt::PlainText);
    setText(text);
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
    const int width = std::clamp(fontMetrics().horizontalAdvance(text()), 1, widest_);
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

 private:
  int widest_;
};

const QScreen* ScreenOf(const QWidget* widget) {
  const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

QSize RoomForText(const QScreen* screen) {
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  const qreal pixelsPerInch = screen != nullptr ? screen->logicalDotsPerInchX() : kDesignPixelsPerInch;
  const int least = static_cast<int>(std::lround(kLeastTextWidth * pixelsPerInch / kDesignPixelsPerInch));
  return {WidestBoxText(area.width(), least, kBesideText), std::max(area.height() - kAboveAndBelowText, 1)};
}

QString ShownInBox(const QString& report, const QFont& font, QSize room) {
  return QString::fromStdU16String(
      ShownInBox(report.toStdU16String(), QtBoxTextLayout(font), Size{room.width(), room.height()}));
}

TErrorBox::TErrorBox(const QString& report, const QString& caption, QWidget* parent)
    : QDialog(parent), report_(report), icon_(new QLabel(this)) {
  setObjectName(QStringLiteral("kessor_error_box"));
  setWindowTitle(caption);
  // Setting the modality takes the frame's hints away: it comes first.
  setWindowModality(Qt::ApplicationModal);
  // A message box's frame: a close box and a system menu, nothing to
  // minimise or maximise it (without the customising hint the window system
  // would offer those too).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize, iconSize));
  icon_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A screen reader names the stop icon as what it stands for.
  icon_->setAccessibleName(QStringLiteral("Error"));

  const QSize room = RoomForText(ScreenOf(parent));
  text_ = new MessageText(ShownInBox(report, font(), room), room.width(), this);
  text_->setTextInteractionFlags(
      Qt::TextInteractionFlags(style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->setCenterButtons(true);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* grid = new QGridLayout(this);
  grid->addWidget(icon_, 0, 0, Qt::AlignTop);
  grid->addWidget(text_, 0, 1);
  grid->addWidget(buttons, 1, 0, 1, 2);
  // As large as its content needs, and no larger or smaller.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  ok_->setFocus(Qt::OtherFocusReason);
}

QString TErrorBox::Shown() const { return text_->text(); }

// A box coming up is an alert for assistive technology.
void TErrorBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void TErrorBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(report_);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace kessor
