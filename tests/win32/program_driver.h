// Test helpers that drive the real Kessor1.exe from another process: start
// it, find its window and controls, type with window messages, press the
// button, read the error box, and close it. Every wait ends after
// kPatienceMs, so that a broken program fails a test instead of hanging it.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

namespace kessor_test {

inline constexpr DWORD kPatienceMs = 30000;

// Polls `condition` until it holds or the patience runs out.
template <class Condition>
bool WaitFor(Condition condition, DWORD patienceMs = kPatienceMs) {
  const ULONGLONG deadline = GetTickCount64() + patienceMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() > deadline) return false;
    Sleep(5);
  }
}

// The program under test, as given on the test program's command line (a
// Unix path is taken as Wine's drive Z:).
const std::wstring& ProgramPath();
std::wstring WindowsPath(const std::string& path);

// Sends a message to the program's window, waiting for the answer no longer
// than the patience; throws when none comes.
LRESULT SendPatiently(HWND window, UINT message, WPARAM w = 0, LPARAM l = 0);

std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);

// The user's decimal symbol as the registry keeps it; nullopt: none there.
std::optional<std::wstring> UserDecimalSymbol();
void SetUserDecimalSymbol(const std::optional<std::wstring>& symbol);
// Presses and releases `key` with the keys `held` down, through the
// system's input as a user's keyboard would.
void PressKey(WORD key, std::initializer_list<WORD> held = {});
// Clicks the left mouse button at the centre of `window`.
void ClickAt(HWND window);

// Tells every top-level window that the regional settings changed.
void BroadcastSettingChange();
void BroadcastTaskbarCreated();

struct TErrorBox {
  HWND Handle = nullptr;
  std::wstring Caption, Text;
  bool HasIcon = false;
  int Buttons = 0;
  std::wstring ButtonText;
  HWND Ok = nullptr;
};

class TProgram {
 public:
  // Starts `path` with `showCommand` and waits for its main window.
  explicit TProgram(const std::wstring& path = ProgramPath(), int showCommand = SW_SHOWNORMAL);
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  HWND Window() const { return window_; }
  bool Started() const { return window_ != nullptr; }
  HWND Control(const std::string& name) const { return controls_.at(name); }
  DWORD ThreadId() const { return threadId_; }

  std::wstring Text(const std::string& name) const;
  void SetText(const std::string& name, const std::wstring& text) const;
  // The tab control's one tab, read through the program's memory.
  int TabCount() const;
  std::wstring TabText(int index) const;

  // Posts BM_CLICK to Button1.
  void PressCalculate() const;
  // The open error box of the program, waiting for it to appear.
  std::optional<TErrorBox> WaitForErrorBox() const;
  // Presses OK and waits until the box is gone and the window enabled again.
  bool CloseErrorBox(const TErrorBox& box) const;

  // Makes the window the foreground window, which the keyboard reaches;
  // false when it does not become so.
  bool BringToFront() const;

  // The window holding the keyboard focus in the program, and the active one.
  HWND Focus() const;
  HWND Active() const;

  // Closes the main window and waits for the process; its exit code.
  std::optional<DWORD> Close();

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
  std::map<std::string, HWND> controls_;
};

}  // namespace kessor_test
