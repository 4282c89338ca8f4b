// SPDX-License-Identifier: MIT
#include "ui/qt/field_paste.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <string_view>

#include "ui/common/field_text.h"

namespace kessor {
namespace {

std::size_t Units(qsizetype n) { return static_cast<std::size_t>(n); }

// What a field takes of a pasted text.
QString PastedPart(const QString& text) {
  const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), Units(text.size()));
  return text.left(static_cast<qsizetype>(PastedTextEnd(units)));
}

// Whether `field` may take `inserted` units in place of its selection.
bool MayTake(const QLineEdit* field, qsizetype inserted) {
  return StaysWithinLimit(Units(field->text().size()), Units(field->selectionLength()), Units(inserted));
}

// A paste into `field` from the clipboard or the selection: what the toolkit's
// own paste does, with the rules applied.
void Paste(QLineEdit* field, QClipboard::Mode mode) {
  if (field->isReadOnly()) return;
  const QString text = PastedPart(QGuiApplication::clipboard()->text(mode));
  if (text.isEmpty() && !field->hasSelectedText()) return;
  if (!MayTake(field, text.size())) {
    QApplication::beep();
    return;
  }
  field->insert(text);
}

// The Paste entry of a field's standard context menu: the one that names the
// paste keys after its text.
QAction* PasteAction(const QMenu& menu) {
  const QString keys = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* action : menu.actions()) {
    if (action->text().endsWith(keys)) return action;
  }
  return nullptr;
}

class PasteRules : public QObject {
 public:
  explicit PasteRules(QLineEdit* field) : QObject(field), field_(field) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != field_) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        return KeyPress(static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonRelease:
        return MiddleButtonPaste(static_cast<QMouseEvent*>(event));
      case QEvent::ContextMenu:
        return ContextMenu(static_cast<QContextMenuEvent*>(event));
      case QEvent::Drop:
        return Drop(static_cast<QDropEvent*>(event));
      default:
        return false;
    }
  }

 private:
  bool KeyPress(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
      Paste(field_, QClipboard::Clipboard);
      return true;
    }
    // A typed character that would pass the limit.
    const QString text = event->text();
    const bool types = !text.isEmpty() && text.front().isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (types && !field_->isReadOnly() && !MayTake(field_, text.size())) {
      QApplication::beep();
      return true;
    }
    return false;
  }

  // The middle button pastes the selection where the window system has one;
  // the press before it has already placed the caret.
  bool MiddleButtonPaste(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
    if (!field_->rect().contains(event->position().toPoint())) return false;
    Paste(field_, QClipboard::Selection);
    return true;
  }

  // The toolkit's own menu, its Paste going through the rules.
  bool ContextMenu(QContextMenuEvent* event) {
    QPointer<QMenu> menu = field_->createStandardContextMenu();
    if (menu == nullptr) return false;
    if (QAction* paste = PasteAction(*menu)) {
      paste->disconnect();
      QPointer<QLineEdit> field = field_;
      connect(paste, &QAction::triggered, field_, [field] {
        if (field != nullptr) Paste(field, QClipboard::Clipboard);
      });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    return true;
  }

  // Text dragged in from elsewhere is pasted where it is dropped; a move
  // inside the field itself is the toolkit's.
  bool Drop(QDropEvent* event) {
    if (event->source() == field_ || field_->isReadOnly() || !event->mimeData()->hasText()) return false;
    const QString text = PastedPart(event->mimeData()->text());
    field_->deselect();
    if (!MayTake(field_, text.size())) {
      QApplication::beep();
      event->setDropAction(Qt::IgnoreAction);
      event->accept();
      return true;
    }
    field_->setCursorPosition(field_->cursorPositionAt(event->position().toPoint()));
    field_->insert(text);
    event->acceptProposedAction();
    field_->setFocus(Qt::MouseFocusReason);
    return true;
  }

  QLineEdit* field_;
};

}  // namespace

void KeepPasteRules(const QList<QLineEdit*>& fields) {
  for (QLineEdit* field : fields) field->installEventFilter(new PasteRules(field));
}

}  // namespace kessor
