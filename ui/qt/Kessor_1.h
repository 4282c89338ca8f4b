// The main window: four input fields, two result fields, the Calculate button
// and the two pictures, on a single tab.
#pragma once

#include <QScrollArea>
#include <memory>

#include "ui/qt/window_font.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class TForm1;
}

namespace kessor {

class TTabControl;

// The window scrolls its content when its client area is smaller than the tab
// control; nothing in it moves or resizes with the window.
class TForm1 : public QScrollArea {
  Q_OBJECT

 public:
  TTabControl* TabControl1;
  QLineEdit* Edit1;
  QLabel* Label1;
  QLineEdit* Edit2;
  QLabel* Label2;
  QLineEdit* Edit3;
  QLabel* Label3;
  QLineEdit* Edit4;
  QLabel* Label4;
  QLabel* Image1;
  QLineEdit* Edit5;
  QLabel* Label5;
  QPushButton* Button1;
  QLabel* Image2;
  QLineEdit* Edit6;
  QLabel* Label6;

 public slots:
  // Runs the calculation on the four input texts and writes the gap into
  // Edit6, then the capacitance into Edit5. A failure leaves the handler as an
  // ECalcFailure, after whatever was written before it.
  void Button1Click();

 public:
  // Laid out for the primary screen's resolution.
  TForm1();
  // Laid out for `pixelsPerInch` with `designFont` as the window font.
  TForm1(const TWindowFont& designFont, int pixelsPerInch);
  ~TForm1() override;

  // The window's outer size, frame included, and the least client area:
  // the right and bottom edges of the tab control at the design resolution.
  static constexpr QSize OuterSize{657, 478};
  static constexpr QSize LeastClientSize{641, 433};

 protected:
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void ApplyFont(const TWindowFont& designFont, int pixelsPerInch);
  void FitOuterSize();
  void ScrollInView(QWidget* control);

  std::unique_ptr<Ui::TForm1> description_;
  bool outerSizeFitted_ = false;
};

}  // namespace kessor
