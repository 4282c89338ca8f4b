#include "ui/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QToolButton>

#include "ui/qt/tab_control.h"

namespace kessor {
namespace {

// One tab of the strip.
class TAccessibleTab : public QAccessibleInterface {
 public:
  TAccessibleTab(TTabControl* tabs, int index) : tabs_(tabs), index_(index) {}

  bool isValid() const override { return tabs_ != nullptr && index_ < tabs_->count(); }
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
    return QRect(tabs_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.selectable = true;
    s.selected = tabs_->currentIndex() == index_;
    s.focusable = true;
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
class TAccessibleTabControl : public QAccessibleWidget {
 public:
  explicit TAccessibleTabControl(TTabControl* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}
  ~TAccessibleTabControl() override {
    for (QAccessible::Id id : std::as_const(tabInterfaces_)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return Tabs()->count() + static_cast<int>(Controls().size()); }

  QAccessibleInterface* child(int index) const override {
    const int tabCount = Tabs()->count();
    if (index < 0) return nullptr;
    if (index < tabCount) {
      auto found = tabInterfaces_.constFind(index);
      if (found != tabInterfaces_.constEnd()) return QAccessible::accessibleInterface(*found);
      auto* tab = new TAccessibleTab(Tabs(), index);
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
    if (child->role() == QAccessible::PageTab) {
      const auto* tab = static_cast<const TAccessibleTab*>(child);
      return tab->Tabs() == Tabs() ? tab->Index() : -1;
    }
    const qsizetype at = Controls().indexOf(qobject_cast<QWidget*>(child->object()));
    return at < 0 ? -1 : Tabs()->count() + int(at);
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c != nullptr && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    if (Tabs()->hasFocus()) return child(Tabs()->currentIndex());
    return QAccessibleWidget::focusChild();
  }

 private:
  TTabControl* Tabs() const { return static_cast<TTabControl*>(widget()); }

  // The controls on the strip; its own scroll buttons, never shown, are not.
  QList<QWidget*> Controls() const {
    QList<QWidget*> controls;
    for (QObject* o : Tabs()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w != nullptr && !w->isWindow() && qobject_cast<QToolButton*>(w) == nullptr) controls << w;
    }
    return controls;
  }

  mutable QHash<int, QAccessible::Id> tabInterfaces_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  if (className == QLatin1StringView("kessor::TForm1"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  if (className == QLatin1StringView("kessor::TTabControl"))
    return new TAccessibleTabControl(static_cast<TTabControl*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace kessor
