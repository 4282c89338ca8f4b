// SPDX-License-Identifier: MIT
#include "ui/qt/tab_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

namespace kessor {

TTabControl::TTabControl(QWidget* parent) : QTabBar(parent) {
  setShape(QTabBar::RoundedNorth);
  setDrawBase(false);  // the body's frame takes the place of the base line
  setExpanding(false);
  setUsesScrollButtons(false);
  // Tab and Shift+Tab reach the strip; a click on a tab focuses it too (see
  // mousePressEvent), a click on the body does not.
  setFocusPolicy(Qt::TabFocus);
}

QRect TTabControl::BodyRect() const {
  const int tabsBottom = count() > 0 ? tabRect(0).bottom() + 1 : 0;
  QStyleOptionTab tab;
  initStyleOption(&tab, 0);
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, &tab, this);
  return QRect(0, tabsBottom - overlap, width(), height() - tabsBottom + overlap);
}

void TTabControl::paintEvent(QPaintEvent* event) {
  {
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = BodyRect();
    frame.shape = shape();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    if (count() > 0) frame.selectedTabRect = tabRect(currentIndex());
    frame.tabBarRect = count() > 0 ? tabRect(0).united(tabRect(count() - 1)) : QRect();
    frame.tabBarSize = frame.tabBarRect.size();
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
  }
  QTabBar::paintEvent(event);
}

void TTabControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && tabAt(event->position().toPoint()) >= 0)
    setFocus(Qt::MouseFocusReason);
  QTabBar::mousePressEvent(event);
}

// Its size is set by the form; a tab strip's own hint would only be the tabs'.
QSize TTabControl::sizeHint() const { return size(); }
QSize TTabControl::minimumSizeHint() const { return QSize(0, 0); }

}  // namespace kessor
