// SPDX-License-Identifier: MIT
// The application object: the title and icon, the event loop, and the one
// place where failures that leave event handlers are reported.
#pragma once

#include <windows.h>

#include <string>

#include "ui/common/failure_report.h"

namespace kessor {

// What the event loop needs of the main window.
class TMainWindow {
 public:
  virtual HWND Window() const = 0;
  // True when the window has handled `message` itself, before dispatching.
  virtual bool PreTranslate(const MSG& message) = 0;

 protected:
  ~TMainWindow() = default;
};

class TApplication {
 public:
  explicit TApplication(HINSTANCE instance);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // The icon resource MAINICON.
  HICON Icon() const { return icon_; }

  // Shows the main window, maximised or minimised without activation where
  // the start-up show command asks for that, else normally, and dispatches
  // messages, one at a time, until the main window is closed.
  void Run(TMainWindow& mainForm, int showCommand);

  // Shows the report in an error box owned by the main window.
  static void Report(const TFailureReport& failure);

 private:
  std::wstring title_;  // the program file's name made a title: every error box's caption
  HICON icon_ = nullptr;
  TMainWindow* mainForm_ = nullptr;
};

}  // namespace kessor
