// The main window: four input fields, two result fields, the Calculate button
// and the two pictures, on a single tab.
#pragma once

#include <QScrollArea>

#include "ui/qt/window_font.h"
#include "ui_Kessor_1.h"

namespace kessor {

// The window scrolls its content when its client area is smaller than the tab
// control; nothing in it moves or resizes with the window. Its controls are
// the members that the form description (Kessor_1.ui) gives it.
class TForm1 : public QScrollArea, public Ui::TForm1 {
  Q_OBJECT

 public slots:
  // Runs the calculation on the four input texts and writes the gap into
  // Edit6, then the capacitance into Edit5. A failure leaves the handler as an
  // ECalcFailure, after whatever was written before it.
  void Button1Click();

 public:
  // Laid out for the primary screen's resolution.
  TForm1();
  // Laid out for `pixelsPerInch` with `designFont` as the window font.
  TForm1(const WindowFont& designFont, int pixelsPerInch);

  // Scrolls the content by the least amount that shows `control`, which has
  // just received the focus.
  void ScrollInView(QWidget* control);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void ApplyFont(const WindowFont& designFont, int pixelsPerInch);
  void FitCaptions();
  void FitOuterSize();

  bool outerSizeFitted_ = false;
};

}  // namespace kessor
