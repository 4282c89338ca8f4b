// The application object: the title and icon, the event loop, and the one
// place where failures that leave event handlers are reported.
#pragma once

#include <windows.h>

#include <string>

namespace kessor {

class TForm1;

class TApplication {
 public:
  explicit TApplication(HINSTANCE instance);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // The program file's name made a title; the caption of every error box.
  const std::wstring& ApplicationTitle() const { return title_; }
  // The icon resource MAINICON.
  HICON Icon() const { return icon_; }

  // Shows the main window, maximised or minimised without activation where
  // the start-up show command asks for that, else normally, and dispatches
  // messages, one at a time, until the main window is closed.
  void Run(TForm1& mainForm, int showCommand);

  // Reports the exception being handled in an error box owned by the main
  // window, after setting the floating-point mode again: called from inside
  // a catch block. Never throws.
  static void ReportCurrentFailure() noexcept;

 private:
  std::wstring title_;
  HICON icon_ = nullptr;
  TForm1* mainForm_ = nullptr;
};

}  // namespace kessor
