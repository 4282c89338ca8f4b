// SPDX-License-Identifier: MIT
// A tab strip with a body: the tabs along the top edge and a raised frame
// below them on which other controls sit. Those controls are children of the
// tab strip itself, so their coordinates are relative to its top-left corner.
#pragma once

#include <QTabBar>

namespace kessor {

class TTabControl : public QTabBar {
  Q_OBJECT

 public:
  explicit TTabControl(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  QRect BodyRect() const;
};

}  // namespace kessor
