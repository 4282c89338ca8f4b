// SPDX-License-Identifier: MIT
// The main window: four input fields, two result fields, the Calculate button
// and the two pictures, on a single tab; native Win32 controls placed as the
// control table says.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "ui/common/button1_click.h"
#include "ui/common/control_table.h"
#include "ui/common/form_scaling.h"
#include "ui/win32/application.h"

namespace kessor {

// The window scrolls its content when its client area is smaller than the tab
// control; nothing in it moves or resizes with the window.
class TForm1 final : private TFormFields, public TMainWindow {
 public:
  HWND Handle = nullptr;  // the window itself
  HWND TabControl1 = nullptr;
  HWND Edit1 = nullptr;
  HWND Label1 = nullptr;
  HWND Edit2 = nullptr;
  HWND Label2 = nullptr;
  HWND Edit3 = nullptr;
  HWND Label3 = nullptr;
  HWND Edit4 = nullptr;
  HWND Label4 = nullptr;
  HWND Image1 = nullptr;
  HWND Edit5 = nullptr;
  HWND Label5 = nullptr;
  HWND Button1 = nullptr;
  HWND Image2 = nullptr;
  HWND Edit6 = nullptr;
  HWND Label6 = nullptr;

  // Button1's OnClick (see ui/common/button1_click.h).
  void Button1Click() { kessor::Button1Click(*this); }

  // Creates the window and its controls, the controls laid out for the
  // screen's resolution; not yet shown.
  TForm1(HINSTANCE instance, HICON icon);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Window() const override { return Handle; }
  // The keys the window handles itself before they are dispatched: Tab and
  // Shift+Tab, Enter on the button, and the keys that do nothing here. True
  // when `message` was handled.
  bool PreTranslate(const MSG& message) override;

 private:
  HWND ControlOf(const Control& control) const {
    return controls_[static_cast<std::size_t>(&control - kControls.data())];
  }
  std::string Text(const Control& field) const override;
  void SetText(const Control& field, std::string_view text) override;

  static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK ClientProc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT HandleForm(UINT message, WPARAM w, LPARAM l);
  LRESULT HandleClient(UINT message, WPARAM w, LPARAM l);

  void CreateControls(HINSTANCE instance);
  void BindMembers();
  void PlaceLabelsBeforeTheirFields();
  void DrawLabel(const DRAWITEMSTRUCT& item);
  void MoveFocus(bool forward);
  void UpdateScrollBars();
  void ScrollTo(int x, int y);
  void Scroll(int bar, WORD request);
  void ScrollInView(HWND control);

  HWND client_ = nullptr;  // holds every control; moved to scroll
  std::array<HWND, kControls.size()> controls_{};  // in the order of the control table
  HFONT font_ = nullptr;
  // The same font kDesignScale times as large, where the characters'
  // advances are those of the font's design.
  static constexpr int kDesignScale = 32;
  HFONT designFont_ = nullptr;
  int textHeight_ = kDesignTextHeight;
  SIZE content_{};         // the tab control's right and bottom edges
  POINT scroll_{};
  bool updatingScrollBars_ = false;
  HWND focusBeforeDeactivation_ = nullptr;
  UINT taskbarCreated_ = 0;
};

}  // namespace kessor
