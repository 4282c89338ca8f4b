// SPDX-License-Identifier: MIT
// The main window: four input fields, two result fields, the Calculate button
// and the two pictures, on a single tab; Qt widgets built from the control
// table.
#pragma once

#include <QScrollArea>
#include <array>

#include "ui/common/button1_click.h"
#include "ui/common/control_table.h"
#include "ui/qt/window_font.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kessor {

class TTabControl;

// The window scrolls its content when its client area is smaller than the tab
// control; nothing in it moves or resizes with the window.
class TForm1 : public QScrollArea, private TFormFields {
  Q_OBJECT

 public:
  // Each control is the one of that name in the control table.
  TTabControl* TabControl1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Image1 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* Button1 = nullptr;
  QLabel* Image2 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLabel* Label6 = nullptr;

  // Button1's OnClick (see ui/common/button1_click.h).
  void Button1Click() { kessor::Button1Click(*this); }

  // Laid out for the primary screen's resolution.
  TForm1();
  // Laid out for `pixelsPerInch` with `designFont` as the window font.
  TForm1(const WindowFont& designFont, int pixelsPerInch);

  // The control of a row of the control table.
  QWidget* ControlOf(const Control& control) const {
    return controls_[static_cast<std::size_t>(&control - kControls.data())];
  }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  std::string Text(const Control& field) const override;
  void SetText(const Control& field, std::string_view text) override;

  void CreateControls();
  void ApplyFont(const WindowFont& designFont, int pixelsPerInch);
  void FitCaptions();
  void FitOuterSize();
  // Scrolls the content by the least amount that shows `control`, which has
  // just received the focus.
  void ScrollInView(QWidget* control);

  std::array<QWidget*, kControls.size()> controls_{};  // in the order of the table
  QList<QLabel*> labels_;
  bool outerSizeFitted_ = false;
};

}  // namespace kessor
