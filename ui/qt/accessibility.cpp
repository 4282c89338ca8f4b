// SPDX-License-Identifier: MIT
#include "ui/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <algorithm>

#include "ui/common/field_text.h"
#include "ui/qt/tab_control.h"

namespace kessor {
namespace {

// One tab of the strip.
class AccessibleTab : public QAccessibleInterface {
 public:
  AccessibleTab(TTabControl* tabs, int index) : tabs_(tabs), index_(index) {}

  // The guarded pointer reads null once the tab control is destroyed, and an index can fall beyond
  // a shrunken strip. Either makes the tab invalid, so text(), rect() and state() test this before
  // they touch the control.
  bool isValid() const override { return tabs_ != nullptr && index_ < tabs_->count(); }
  // A tab is no QObject, so there is none to give; indexOfChild() of the strip therefore
  // recognises a tab by its interface type.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(tabs_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    return isValid() && t == QAccessible::Name ? tabs_->tabText(index_) : QString();
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = tabs_->tabRect(index_);
    // tabRect() is in the control's own coordinates, while assistive technology expects screen
    // coordinates; only the corner needs mapping, the size stays.
    return QRect(tabs_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.selectable = true;
    s.selected = tabs_->currentIndex() == index_;
    s.focusable = true;
    // The keyboard focus belongs to the strip as a whole, so the selected tab stands for it, in
    // agreement with focusChild() of the strip.
    s.focused = s.selected && tabs_->hasFocus();
    s.invisible = !tabs_->isVisible();
    return s;
  }
  int Index() const { return index_; }
  const TTabControl* Tabs() const { return tabs_.data(); }

 private:
  QPointer<TTabControl> tabs_;
  int index_;
};

// The tab strip: its tabs first, then the controls that stand on it.
class AccessibleTabControl : public QAccessibleWidget {
 public:
  explicit AccessibleTabControl(TTabControl* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}
  ~AccessibleTabControl() override {
    // The tab interfaces belong to no QObject, so nothing else would remove them from the
    // toolkit's registry when the strip goes.
    for (QAccessible::Id id : std::as_const(tabInterfaces_)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return Tabs()->count() + static_cast<int>(Controls().size()); }

  QAccessibleInterface* child(int index) const override {
    // Indices below the tab count are tabs, the rest are controls shifted by that count: with one
    // tab, index 0 is the tab and index 3 is controls[2]. indexOfChild() must keep the same order.
    const int tabCount = Tabs()->count();
    if (index < 0) return nullptr;
    if (index < tabCount) {
      // A tab's interface is created at the first request and reused afterwards, so that a tab
      // keeps one identity and one registered id however often it is asked for.
      auto found = tabInterfaces_.constFind(index);
      if (found != tabInterfaces_.constEnd()) return QAccessible::accessibleInterface(*found);
      auto* tab = new AccessibleTab(Tabs(), index);
      const QAccessible::Id id = QAccessible::registerAccessibleInterface(tab);
      tabInterfaces_.insert(index, id);
      return tab;
    }
    const QList<QWidget*> controls = Controls();
    return index - tabCount < controls.size() ? QAccessible::queryAccessibleInterface(controls[index - tabCount])
                                              : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (const auto* tab = dynamic_cast<const AccessibleTab*>(child)) return tab->Tabs() == Tabs() ? tab->Index() : -1;
    // A child without a widget casts to null, which the list never holds, so the answer is -1.
    const qsizetype at = Controls().indexOf(qobject_cast<QWidget*>(child->object()));
    return at < 0 ? -1 : Tabs()->count() + int(at);
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // Coordinates are the screen's. The first hit in child order wins, so a tab is found before a
    // control that overlaps it.
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c != nullptr && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    // With no current tab the index is -1, for which child() gives null.
    if (Tabs()->hasFocus()) return child(Tabs()->currentIndex());
    return QAccessibleWidget::focusChild();
  }

 private:
  TTabControl* Tabs() const { return static_cast<TTabControl*>(widget()); }

  // The controls on the strip; its own scroll buttons, never shown, are not.
  QList<QWidget*> Controls() const {
    QList<QWidget*> controls;
    // The list is built afresh at each call, so it follows controls being added or removed; its
    // order is that of the children and decides their indices.
    for (QObject* o : Tabs()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w != nullptr && !w->isWindow() && qobject_cast<QToolButton*>(w) == nullptr) controls << w;
    }
    return controls;
  }

  // Keyed by tab index; mutable because child() is const yet fills it on demand. The destructor
  // gives the ids back.
  mutable QHash<int, QAccessible::Id> tabInterfaces_;
};

// An edit field. Its text can be read at any time, but changed from outside
// only while the field takes typing: not while it is disabled (Edit6 always,
// every field while an error box has the window disabled) or read-only, and
// never past the fields' length limit. A disabled field is neither editable
// nor focusable.
class AccessibleField : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleField(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The result travels as void*, so the cast to the exact base must happen here: with several
    // bases, each lies at its own address within the object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    s.editable = TakesTyping();
    s.readOnly = !s.editable;
    // A read-only field that is enabled keeps its focus flags; only a disabled one loses them.
    if (!Field()->isEnabled()) s.focusable = s.focused = false;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Field()->text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
    // Replaces the whole text, by way of Change(), so the typing and length rules hold here too.
    Change(0, Length(), text);
  }

  // Selection and caret.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Field()->hasSelectedText()) return;
    *start = Field()->selectionStart();
    *end = *start + static_cast<int>(Field()->selectionLength());
  }
  int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Field()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    start = Clamped(start);
    end = Clamped(end);
    // The field takes a length, not an end, and the length may be negative: in a text of five
    // characters, 4 to 1 becomes start 4, length -3, which selects characters 1 to 3 and leaves
    // the caret at 1.
    Field()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return Field()->cursorPosition(); }
  void setCursorPosition(int position) override { Field()->setCursorPosition(Clamped(position)); }

  // The text.
  QString text(int start, int end) const override {
    start = Clamped(start);
    // A range that ends before it starts gives an empty string; one that reaches too far is cut,
    // so 1 to 99 of "12.5" gives "2.5".
    end = std::max(start, Clamped(end));
    return Field()->text().mid(start, end - start);
  }
  int characterCount() const override { return Length(); }

  // Where a character is drawn: measured from where the caret is drawn, at
  // the middle of the caret's rectangle (which reaches beyond the caret on
  // both sides).
  QRect characterRect(int offset) const override {
    if (offset < 0 || offset >= Length()) return {};
    const QString text = Field()->text();
    const QFontMetrics metrics(Field()->font());
    const QRect caret = Field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The x at which the text begins, negative when it is scrolled to the left. With a caret
    // rectangle at 40, 9 wide, and 30 pixels of text before the caret, it is 40 + 4 - 30 = 14; a
    // character with 12 pixels before it then starts at 26.
    const int origin =
        caret.x() + caret.width() / 2 - metrics.horizontalAdvance(text.left(Field()->cursorPosition()));
    const QRect local(origin + metrics.horizontalAdvance(text.left(offset)), caret.y(),
                      metrics.horizontalAdvance(text.mid(offset, 1)), caret.height());
    return QRect(Field()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Field()->mapFromGlobal(point);
    // Outside the field there is no offset; inside it, a point beyond the text still gives the
    // nearest caret position.
    if (!Field()->rect().contains(local)) return -1;
    return Field()->cursorPositionAt(local);
  }
  // Moving the caret there makes the field scroll it into view; the end of the range plays no
  // part.
  void scrollToSubstring(int start, int) override { Field()->setCursorPosition(Clamped(start)); }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = Length();
    return {};
  }

  // Changes.
  void deleteText(int start, int end) override { Change(start, end, QString()); }
  void insertText(int offset, const QString& text) override { Change(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override { Change(start, end, text); }

 private:
  QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
  int Length() const { return static_cast<int>(Field()->text().size()); }
  // The length itself is allowed: it is the caret position after the last character.
  int Clamped(int offset) const { return std::clamp(offset, 0, Length()); }
  bool TakesTyping() const { return Field()->isEnabled() && !Field()->isReadOnly(); }

  void Change(int start, int end, const QString& text) {
    // setText() would change a disabled or read-only field all the same, so the refusal has to
    // come from here. It is silent, as the interface has no way to return a failure.
    if (!TakesTyping()) return;
    start = Clamped(start);
    end = std::max(start, Clamped(end));
    // The arguments are the present length, the characters removed and those added. A change that
    // does not fit is dropped whole, not cut short. Since end is never below start, the difference
    // cannot wrap around when made unsigned.
    if (!StaysWithinLimit(std::size_t(Length()), std::size_t(end - start), std::size_t(text.size()))) return;
    const QString now = Field()->text();
    // Replacing 1 to 2 of "12.5" by "7" gives "17.5". Setting the text anew also drops the
    // selection and moves the caret to the end.
    Field()->setText(now.left(start) + text + now.mid(end));
  }
};

// The main window: disabled while a modal box of another window is open
// (what it holds is disabled then too, see ShowException).
class AccessibleWindow : public QAccessibleWidget {
 public:
  explicit AccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const QWidget* modal = QApplication::activeModalWidget();
    // The comparison keeps the window from being called disabled on its own account should it be
    // the modal one itself.
    if (modal != nullptr && modal != widget()->window()) s.disabled = true;
    return s;
  }
};

// The toolkit asks with the object's class name and then with those of its base classes, so a null
// answer leaves the choice to its other factories. The names include the namespace and must follow
// any renaming of the classes, or the special interfaces are silently no longer used.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (className == QLatin1StringView("kessor::TForm1")) return new AccessibleWindow(widget);
  if (className == QLatin1StringView("kessor::TErrorBox")) return new QAccessibleWidget(widget, QAccessible::AlertMessage);
  if (className == QLatin1StringView("QLineEdit")) {
    if (auto* field = qobject_cast<QLineEdit*>(widget)) return new AccessibleField(field);
  }
  if (className == QLatin1StringView("kessor::TTabControl")) {
    if (auto* tabs = qobject_cast<TTabControl*>(widget)) return new AccessibleTabControl(tabs);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  // The initialiser of a local static runs once, at the first call, which keeps the factory from
  // being installed twice.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace kessor
