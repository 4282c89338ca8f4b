// SPDX-License-Identifier: MIT
// What the window tests share: the fixture that starts the real Kessor1.exe
// and closes it again, and helpers for texts, places, colours and the
// clipboard.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "program_driver.h"
#include "screen_pixels.h"

namespace kessor_test {

inline std::wstring Wide(std::string_view utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
  return text;
}

inline std::string Narrow(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

inline RECT ClientRectOf(HWND control, HWND window) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A COLORREF (0x00BBGGRR) as a pixel of Pixels (0x00RRGGBB).
inline std::uint32_t RgbOf(COLORREF colour) {
  return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | static_cast<std::uint32_t>(GetGValue(colour)) << 8 |
         GetBValue(colour);
}

// An icon is taken as seen when nearly all of its opaque pixels show its
// colours; another icon agrees on far fewer.
inline constexpr double kSameIcon = 0.95;
inline constexpr double kOtherIcon = 0.5;

// The name of a picture's resource: the file's name without its extension,
// in upper case (formula.bmp is FORMULA).
inline std::wstring ResourceName(std::string_view pictureFile) {
  std::wstring name = Wide(pictureFile.substr(0, pictureFile.find('.')));
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  return name;
}

// A parameterised test is named after its case.
inline const auto CaseName = [](const auto& info) { return std::string(info.param.Name); };

// Each test leaves the user's decimal symbol as it found it. A test starts
// the program with Start, which ends the test at once when its window does
// not come; when the test ends, the program is closed and must exit with
// code 0 (unless the test failed before, when it is ended).
class Kessor1 : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = UserDecimalSymbol(); }
  void TearDown() override {
    if (program_ && !HasFatalFailure()) CloseProgram();
    program_.reset();
    SetUserDecimalSymbol(saved_);
  }

  Program& Start(const std::wstring& path = ProgramPath(), int showCommand = SW_SHOWNORMAL) {
    program_.emplace(path, showCommand);
    return *program_;
  }

  // Closes the program before the test ends: it exits with code 0.
  void CloseProgram() {
    const ULONGLONG start = GetTickCount64();
    const std::optional<DWORD> code = program_->Close();
    EXPECT_TRUE(code) << "the program's exit did not come " << WaitedSince(start) << " after WM_CLOSE";
    if (code) {
      EXPECT_EQ(*code, 0u) << "the program's exit code";
    }
    program_.reset();
  }

 private:
  std::optional<std::wstring> saved_;
  std::optional<Program> program_;
};

// What the screen shows in `area` once the program has painted it: the same
// in two captures a moment apart, and not still black.
inline std::optional<Pixels> Settled(const RECT& area) {
  std::optional<Pixels> settled;
  WaitFor([&] {
    const Pixels first = CaptureScreen(area);
    Sleep(150);
    const Pixels second = CaptureScreen(area);
    if (first.Data != second.Data || std::all_of(first.Data.begin(), first.Data.end(), [](auto p) { return p == 0; }))
      return false;
    settled = second;
    return true;
  });
  return settled;
}

// The clipboard's text; empty when it holds none.
inline std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* held = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = held;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Puts `text` on the clipboard.
inline void PutOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(Comes("the clipboard, open for the test,", [] { return OpenClipboard(nullptr) != FALSE; }));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

}  // namespace kessor_test
