// SPDX-License-Identifier: MIT
// The window as it shows: its controls against the control table, the labels
// before their fields, the resources, the classic colours, the captions'
// word gaps, the caption's icon, the scroll bars, and the layout and the
// pictures at other resolutions of the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "program_driver.h"
#include "screen_pixels.h"
#include "ui/common/control_table.h"
#include "ui/common/field_text.h"
#include "ui/common/form_scaling.h"
#include "window_test.h"

namespace kessor_test {
namespace {

using kessor::ControlKind;
using kessor::kControls;

TEST_F(Kessor1, WindowAndControlsAreThoseOfTheTable) {
  Program& program = Start();
  const HWND window = program.Window();
  EXPECT_EQ(TextOf(window), Wide(kessor::kWindowCaption));
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, kessor::kWindowOuterSize.Width);
  EXPECT_EQ(outer.bottom - outer.top, kessor::kWindowOuterSize.Height);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  for (LONG part : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX})
    EXPECT_EQ(style & part, part) << std::hex << part;
  EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0) << "no scroll bar at the stored size";
  EXPECT_EQ(GetMenu(window), nullptr);

  const kessor::Rect& tabs = kessor::kTabControl.Bounds;
  for (const kessor::Control& c : kControls) {
    SCOPED_TRACE(std::string(c.Name));
    const HWND control = program.Control(std::string(c.Name));
    ASSERT_NE(control, nullptr);
    const bool onTabs = c.Kind != ControlKind::TabControl;
    const RECT r = ClientRectOf(control, window);
    EXPECT_EQ(r.left, c.Bounds.Left + (onTabs ? tabs.Left : 0));
    EXPECT_EQ(r.top, c.Bounds.Top + (onTabs ? tabs.Top : 0));
    EXPECT_EQ(r.right - r.left, c.Bounds.Width);
    EXPECT_EQ(r.bottom - r.top, c.Bounds.Height);
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, c.Enabled);
    EXPECT_TRUE(IsWindowVisible(control));
    const LONG s = GetWindowLongW(control, GWL_STYLE);
    switch (c.Kind) {
      case ControlKind::TabControl:
        EXPECT_EQ(ClassOf(control), L"SysTabControl32");
        EXPECT_EQ(program.TabCount(), 1);
        EXPECT_EQ(program.TabText(0), Wide(c.Text));
        EXPECT_EQ(SendPatiently(control, TCM_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(s & (TCS_BOTTOM | TCS_VERTICAL), 0) << "the tab sits at the top";
        break;
      case ControlKind::Label:
        EXPECT_EQ(ClassOf(control), L"Static");
        EXPECT_EQ(TextOf(control), Wide(c.Text));  // leading blanks included
        EXPECT_NE(s & SS_NOPREFIX, 0) << "no access keys";
        break;
      case ControlKind::Image:
        EXPECT_EQ(ClassOf(control), L"Static");
        EXPECT_EQ(s & SS_TYPEMASK, SS_BITMAP);
        EXPECT_EQ(s & (SS_CENTERIMAGE | SS_REALSIZECONTROL), 0) << "shown at its own size from the top left";
        break;
      case ControlKind::Edit:
        EXPECT_EQ(ClassOf(control), L"Edit");
        EXPECT_EQ(TextOf(control), Wide(c.Text));
        EXPECT_EQ(s & ES_MULTILINE, 0);
        EXPECT_NE(GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0) << "sunken border";
        EXPECT_EQ(static_cast<std::size_t>(SendPatiently(control, EM_GETLIMITTEXT, 0, 0)), kessor::kFieldTextLimit);
        break;
      case ControlKind::Button:
        EXPECT_EQ(ClassOf(control), L"Button");
        EXPECT_EQ(TextOf(control), Wide(c.Text));
        EXPECT_EQ(s & BS_TYPEMASK, BS_PUSHBUTTON) << "never the default button while unfocused";
        break;
    }
  }
  EXPECT_EQ(program.Focus(), program.Control("TabControl1")) << "the tab strip holds the focus at start";
}

// A screen reader names a field after the first static text it meets going
// back through the z-order from the field: each label comes directly before
// the field it names, and the controls keep the ids of the table's order.
TEST_F(Kessor1, EachFieldIsPrecededByItsLabel) {
  Program& program = Start();
  for (const kessor::Control& c : kControls) {
    if (c.Buddy.empty()) continue;
    SCOPED_TRACE(std::string(c.Name));
    const HWND field = program.Control(std::string(c.Buddy));
    HWND named = nullptr;
    for (HWND before = GetWindow(field, GW_HWNDPREV); before != nullptr && named == nullptr;
         before = GetWindow(before, GW_HWNDPREV)) {
      const LONG style = GetWindowLongW(before, GWL_STYLE);
      if ((style & (WS_GROUP | WS_TABSTOP)) == (WS_GROUP | WS_TABSTOP)) break;
      if (ClassOf(before) == L"Static" && !TextOf(before).empty()) named = before;
    }
    EXPECT_EQ(named, program.Control(std::string(c.Name)));
    EXPECT_EQ(GetWindow(field, GW_HWNDPREV), program.Control(std::string(c.Name))) << "directly before";
  }
  EXPECT_EQ(GetWindow(program.Control("TabControl1"), GW_HWNDNEXT), nullptr) << "the tab strip lies beneath all";
}

// The resources inside the program file: the icon MAINICON with one 32 × 32
// image, and the two 24-bit pictures at their own sizes.
TEST_F(Kessor1, ResourcesAreTheIconAndThePictures) {
  HMODULE file =
      LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(file, nullptr);
  HRSRC group = FindResourceW(file, L"MAINICON", RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(file, group)));
  const WORD count = *reinterpret_cast<const WORD*>(directory + 4);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(directory[6], 32);  // width
  EXPECT_EQ(directory[7], 32);  // height
  HICON icon = static_cast<HICON>(LoadImageW(file, L"MAINICON", IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  EXPECT_NE(icon, nullptr);
  if (icon != nullptr) DestroyIcon(icon);

  struct Picture {
    const wchar_t* Name;
    LONG Width, Height;
  };
  for (const Picture& p : {Picture{L"FORMULA", 192, 74}, Picture{L"TUBES", 210, 363}}) {
    HRSRC found = FindResourceW(file, p.Name, RT_BITMAP);
    ASSERT_NE(found, nullptr);
    const auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(file, found)));
    EXPECT_EQ(info->biWidth, p.Width);
    EXPECT_EQ(info->biHeight, p.Height);
    EXPECT_EQ(info->biBitCount, 24);
  }

  // The classic look: no manifest asks for the common controls of version 6.
  if (HRSRC manifest = FindResourceW(file, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    const auto* text = static_cast<const char*>(LockResource(LoadResource(file, manifest)));
    const std::string content(text, SizeofResource(file, manifest));
    EXPECT_EQ(content.find("Common-Controls"), std::string::npos) << content;
  }
  FreeLibrary(file);
}

// The classic look: the tab strip's body is the window's colour, as the
// labels on it are, whatever theme the system has.
TEST_F(Kessor1, TabBodyAndLabelsShowTheWindowsColour) {
  Program& program = Start();
  ASSERT_TRUE(program.BringToFront());
  const std::uint32_t face = RgbOf(GetSysColor(COLOR_BTNFACE));
  RECT tabs{};
  GetWindowRect(program.Control("TabControl1"), &tabs);
  // Places on the tab strip's body that no control covers.
  const std::optional<Pixels> shown = Settled(tabs);
  ASSERT_TRUE(shown) << "the window's settled painting did not come within " << kPatienceMs / 1000 << " s";
  for (const POINT& at : {POINT{300, 100}, POINT{300, 380}, POINT{600, 30}})
    EXPECT_EQ(shown->At(at.x, at.y), face) << std::hex << "the tab body at " << std::dec << at.x << "," << at.y;
  for (const kessor::Control& c : kControls) {
    if (c.Kind != ControlKind::Label) continue;
    const RECT label = ClientRectOf(program.Control(std::string(c.Name)), program.Control("TabControl1"));
    EXPECT_EQ(shown->At(label.left, label.top), face) << c.Name;
  }
}

// Every caption keeps the gaps between its words: in what the label shows,
// the widest blank runs between its ink, one for each gap between words, are
// two columns wide or more, however much the font at hand has to be narrowed
// to fit.
TEST_F(Kessor1, LabelsKeepTheirWordGaps) {
  Program& program = Start();
  ASSERT_TRUE(program.BringToFront());
  const std::uint32_t face = RgbOf(GetSysColor(COLOR_BTNFACE));
  for (const kessor::Control& c : kControls) {
    if (c.Kind != ControlKind::Label) continue;
    SCOPED_TRACE(std::string(c.Name));
    std::size_t gaps = 0;
    for (std::size_t i = 1; i < c.Text.size(); ++i)
      if (c.Text[i] != ' ' && c.Text[i - 1] == ' ' && c.Text.find_first_not_of(' ') < i) ++gaps;
    RECT label{};
    GetWindowRect(program.Control(std::string(c.Name)), &label);
    const std::optional<Pixels> shown = Settled(label);
    ASSERT_TRUE(shown) << "the label's settled painting did not come within " << kPatienceMs / 1000 << " s";
    std::vector<int> blankRuns;  // between ink, left to right
    int blank = -1;              // -1: no ink yet
    std::string columns;
    for (int x = 0; x < shown->Width; ++x) {
      bool ink = false;
      for (int y = 0; y < shown->Height && !ink; ++y) ink = shown->At(x, y) != face;
      if (ink && blank > 0) blankRuns.push_back(blank);
      blank = ink ? 0 : blank < 0 ? -1 : blank + 1;
      columns += ink ? '#' : '.';
    }
    std::sort(blankRuns.rbegin(), blankRuns.rend());
    ASSERT_GE(blankRuns.size(), gaps) << columns;
    for (std::size_t i = 0; i < gaps; ++i) EXPECT_GE(blankRuns[i], 2) << columns;
  }
}

// The columns of `shown` with ink (a pixel other than `background`) as '#',
// the others as '.'.
std::string InkColumns(const Pixels& shown, std::uint32_t background) {
  std::string columns;
  for (int x = 0; x < shown.Width; ++x) {
    bool ink = false;
    for (int y = 0; y < shown.Height && !ink; ++y) ink = shown.At(x, y) != background;
    columns += ink ? '#' : '.';
  }
  return columns;
}

std::size_t InkRuns(const std::string& columns) {
  std::size_t runs = 0;
  for (std::size_t x = 0; x < columns.size(); ++x)
    if (columns[x] == '#' && (x == 0 || columns[x - 1] == '.')) ++runs;
  return runs;
}

// A caption as the window's font draws it by itself, unnarrowed, black on
// white.
Pixels DrawnByTheFont(const std::wstring& caption) {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 40);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  const RECT all{0, 0, 400, 40};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HFONT font = CreateFontW(-kessor::FontHeightForResolution(kessor::kFontPixelHeight, pixelsPerInch), 0, 0, 0,
                           FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(kessor::kFontFamily).c_str());
  HGDIOBJ previousFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutW(dc, 0, 0, caption.c_str(), static_cast<int>(caption.size()));
  SelectObject(dc, previousFont);
  SelectObject(dc, previousBitmap);
  DeleteObject(font);
  DeleteDC(dc);
  const Pixels drawn = PixelsOf(bitmap);
  DeleteObject(bitmap);
  return drawn;
}

// However a caption is narrowed to fit its label, its ink ends before the
// label's right edge, so that none of it is cut. Where the caption cannot
// fit with a background column between every two letters (Wine's stand-in
// for Tahoma is wider than Tahoma), some pairs of letters touch, and the
// test says how many; but two strokes that the font sets one column apart
// keep their column: the "I" of " ID in mm:=", which once touched its "D",
// shows as a run of ink of its own.
TEST_F(Kessor1, LabelsKeepAColumnBetweenLetters) {
  Program& program = Start();
  ASSERT_TRUE(program.BringToFront());
  const std::uint32_t face = RgbOf(GetSysColor(COLOR_BTNFACE));
  for (const kessor::Control& c : kControls) {
    if (c.Kind != ControlKind::Label) continue;
    SCOPED_TRACE(std::string(c.Name));
    const std::string byTheFont = InkColumns(DrawnByTheFont(Wide(c.Text)), RgbOf(RGB(255, 255, 255)));
    RECT label{};
    GetWindowRect(program.Control(std::string(c.Name)), &label);
    const std::optional<Pixels> shown = Settled(label);
    ASSERT_TRUE(shown) << "the label's settled painting did not come within " << kPatienceMs / 1000 << " s";
    const std::string inLabel = InkColumns(*shown, face);
    const std::size_t given = InkRuns(byTheFont) - std::min(InkRuns(byTheFont), InkRuns(inLabel));
    if (given > 0) std::printf("%s: %zu pairs of letters touch to fit\n", std::string(c.Name).c_str(), given);
    if (c.Name == "Label2") {
      const auto firstRun = [](const std::string& columns) {
        const std::size_t start = columns.find('#');
        return start == std::string::npos ? 0 : columns.find('.', start) - start;
      };
      EXPECT_EQ(firstRun(inLabel), firstRun(byTheFont)) << "the I touches the D: shown " << inLabel
                                                        << "\nby the font " << byTheFont;
    }
    EXPECT_EQ(inLabel.back(), '.') << "the caption's end is cut: " << inLabel;
  }
}

// The part of a window's frame that holds its caption icon: the top left
// corner, the frame and the caption's height high.
RECT CaptionIconCorner(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return {outer.left, outer.top, outer.left + 3 * GetSystemMetrics(SM_CXSIZE),
          outer.top + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)};
}

// A window of the test's own without an icon, away from the program's:
// its caption shows the icon the system gives such a window.
class IconlessWindow {
 public:
  IconlessWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"KessorTestIconless";
    RegisterClassW(&windowClass);
    handle_ = CreateWindowExW(0, windowClass.lpszClassName, L"No icon", WS_OVERLAPPEDWINDOW, 700, 600, 300, 200,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(handle_, SW_SHOWNOACTIVATE);
    UpdateWindow(handle_);
  }
  ~IconlessWindow() {
    DestroyWindow(handle_);
    UnregisterClassW(L"KessorTestIconless", GetModuleHandleW(nullptr));
  }
  IconlessWindow(const IconlessWindow&) = delete;
  IconlessWindow& operator=(const IconlessWindow&) = delete;

  HWND Handle() const { return handle_; }
  // Lets the window system paint it.
  static void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }

 private:
  HWND handle_ = nullptr;
};

// The window shows the icon MAINICON: the small icon in its caption, as the
// frame draws it, is the program file's MAINICON, and the icon that a window
// without one of its own gets would not pass for it. The one 32 × 32 image
// shows at the small icon's size either drawn smaller or loaded at that
// size; both count as MAINICON.
TEST_F(Kessor1, CaptionShowsTheProgramsIcon) {
  const int size = GetSystemMetrics(SM_CXSMICON);
  HMODULE file = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(file, nullptr);
  std::vector<IconLook> mainIcon;
  for (const int loadedAt : {32, size}) {
    HICON icon = static_cast<HICON>(LoadImageW(file, L"MAINICON", IMAGE_ICON, loadedAt, loadedAt, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    mainIcon.push_back(LookOf(icon, size, size));
    DestroyIcon(icon);
    ASSERT_GT(mainIcon.back().OpaqueCount, size * size / 2) << "too little of the icon to tell it by";
  }
  FreeLibrary(file);
  const auto agreementIn = [&](HWND window) {
    const Pixels corner = CaptureScreen(CaptionIconCorner(window));
    double best = 0;
    for (const IconLook& look : mainIcon) best = std::max(best, BestAgreement(corner, look));
    return best;
  };

  {
    const IconlessWindow iconless;
    // Its frame is painted, icon and all, once the caption shows its colour
    // halfway along.
    RECT outer{};
    GetWindowRect(iconless.Handle(), &outer);
    const RECT middle{(outer.left + outer.right) / 2, outer.top + GetSystemMetrics(SM_CYFRAME) + 2,
                      (outer.left + outer.right) / 2 + 1, outer.top + GetSystemMetrics(SM_CYFRAME) + 3};
    ASSERT_TRUE(Comes("the painting of the test's own window", [&] {
      IconlessWindow::Pump();
      const std::uint32_t shown = CaptureScreen(middle).At(0, 0);
      return shown == RgbOf(GetSysColor(COLOR_INACTIVECAPTION)) || shown == RgbOf(GetSysColor(COLOR_ACTIVECAPTION));
    }));
    IconlessWindow::Pump();
    EXPECT_LT(agreementIn(iconless.Handle()), kOtherIcon) << "the default icon would pass for MAINICON";
  }

  Program& program = Start();
  double agreement = 0;
  ASSERT_TRUE(Comes("MAINICON in the window's caption", [&] {
    agreement = agreementIn(program.Window());
    return agreement >= kSameIcon;
  })) << "MAINICON agrees on " << agreement << " of its pixels";
}

// Scroll bars show exactly when the client area is narrower than 641 or lower
// than 433 pixels; showing one takes room from the other direction. After a
// sequence of sizes, the bars are those that the last size needs, however
// the sizes before it left them.
struct ScrollCase {
  const char* Name;
  std::vector<SIZE> Sizes;  // the window's outer sizes, in turn
  bool Horizontal, Vertical;  // after the last
};

class ScrollBars : public Kessor1, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollBars, AreThoseTheLastSizeNeeds) {
  const ScrollCase& c = GetParam();
  Program& program = Start();
  const HWND window = program.Window();
  RECT client{}, outer{};
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  const int frameWidth = (outer.right - outer.left) - client.right;
  const int frameHeight = (outer.bottom - outer.top) - client.bottom;
  for (const SIZE& size : c.Sizes) {
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendPatiently(window, WM_NULL);  // each size is taken in before the next
  }
  const int clientWidth = c.Sizes.back().cx - frameWidth, clientHeight = c.Sizes.back().cy - frameHeight;
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const int least = kessor::kLeastClientSize.Width, lowest = kessor::kLeastClientSize.Height;
  const bool horizontal = clientWidth < least || (clientHeight < lowest && clientWidth - bar < least);
  const bool vertical = clientHeight < lowest || (clientWidth < least && clientHeight - bar < lowest);
  ASSERT_EQ(horizontal, c.Horizontal) << "the case itself assumes bars of " << bar << " pixels and a frame of "
                                      << frameWidth << " x " << frameHeight;
  ASSERT_EQ(vertical, c.Vertical);
  ASSERT_TRUE(Comes("the scroll bars the size needs", [&] {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    return ((style & WS_HSCROLL) != 0) == c.Horizontal && ((style & WS_VSCROLL) != 0) == c.Vertical;
  })) << std::hex << GetWindowLongW(window, GWL_STYLE);
  // Whatever a bar leaves showing can be reached: the far corner of the tab
  // strip meets the client area's when scrolled to the end.
  SendPatiently(window, WM_HSCROLL, SB_BOTTOM);
  SendPatiently(window, WM_VSCROLL, SB_BOTTOM);
  GetClientRect(window, &client);
  const RECT tabs = ClientRectOf(program.Control("TabControl1"), window);
  EXPECT_LE(tabs.right, client.right) << "the tab strip's right edge cannot be reached";
  EXPECT_LE(tabs.bottom, client.bottom) << "the tab strip's bottom edge cannot be reached";
  if (c.Horizontal) {
    EXPECT_EQ(tabs.right, client.right);
  }
  if (c.Vertical) {
    EXPECT_EQ(tabs.bottom, client.bottom);
  }
}

// The stored outer size is 657 x 478, a client area of 649 x 451.
const ScrollCase kScrollCases[] = {
    {"StoredSize", {{657, 478}}, false, false},
    {"LeastWithoutBars", {{649, 460}}, false, false},
    {"OneNarrower", {{648, 478}}, true, false},
    {"OneLower", {{708, 459}}, false, true},
    {"NarrowerAndLower", {{657, 459}}, true, true},
    {"Small", {{408, 327}}, true, true},
    {"WiderAgainAfterBoth", {{641, 478}, {657, 465}}, false, false},
    {"WiderAgainAfterNarrower", {{648, 478}, {657, 460}}, false, false},
    {"WiderAgainAfterTheLeast", {{640, 478}, {657, 465}}, false, false},
    {"BackToTheStoredSize", {{408, 327}, {657, 478}}, false, false},
    {"HigherAgainKeepsTheNarrowBar", {{708, 459}, {648, 478}}, true, false},
    {"LowerAgainKeepsTheLowBar", {{648, 478}, {708, 459}}, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBars, ::testing::ValuesIn(kScrollCases), CaseName);

// On a screen of another resolution the font follows the resolution and the
// controls follow the height of its text "0"; the window keeps its size.
class Resolution : public Kessor1, public ::testing::WithParamInterface<DWORD> {
 protected:
  void SetUp() override {
    Kessor1::SetUp();
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &desktop_,
                    nullptr);
    DWORD size = sizeof saved_;
    had_ = RegQueryValueExW(desktop_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&saved_), &size) ==
           ERROR_SUCCESS;
    const DWORD pixels = GetParam();
    RegSetValueExW(desktop_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pixels), sizeof pixels);
  }
  void TearDown() override {
    if (had_)
      RegSetValueExW(desktop_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&saved_), sizeof saved_);
    else
      RegDeleteValueW(desktop_, L"LogPixels");
    RegCloseKey(desktop_);
    Kessor1::TearDown();
  }

 private:
  HKEY desktop_ = nullptr;
  DWORD saved_ = 0;
  bool had_ = false;
};

TEST_P(Resolution, ScalesTheFontAndTheControls) {
  const int pixelsPerInch = static_cast<int>(GetParam());
  // The height of "0" in Tahoma at this resolution, measured here as the
  // program measures it.
  HFONT font = CreateFontW(-kessor::FontHeightForResolution(kessor::kFontPixelHeight, pixelsPerInch), 0, 0, 0,
                           FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  SIZE zero{};
  GetTextExtentPoint32W(screen, L"0", 1, &zero);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);

  Program& program = Start();
  const HWND window = program.Window();
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, kessor::kWindowOuterSize.Width);
  EXPECT_EQ(outer.bottom - outer.top, kessor::kWindowOuterSize.Height);
  const kessor::Rect& tabs = kessor::kTabControl.Bounds;
  for (const kessor::Control& c : kControls) {
    SCOPED_TRACE(std::string(c.Name));
    const bool onTabs = c.Kind != ControlKind::TabControl;
    const kessor::Rect want = kessor::ScaledBounds(
        {c.Bounds.Left + (onTabs ? tabs.Left : 0), c.Bounds.Top + (onTabs ? tabs.Top : 0), c.Bounds.Width,
         c.Bounds.Height},
        static_cast<int>(zero.cy));
    const RECT r = ClientRectOf(program.Control(std::string(c.Name)), window);
    EXPECT_EQ(r.left, want.Left);
    EXPECT_EQ(r.top, want.Top);
    EXPECT_EQ(r.right - r.left, want.Width);
    EXPECT_EQ(r.bottom - r.top, want.Height);
  }
  if (zero.cy > kessor::kDesignTextHeight) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_NE(style & WS_HSCROLL, 0) << "the content outgrows the window";
    EXPECT_NE(style & WS_VSCROLL, 0);
  }
}

// The pictures show at their own size from the top left of their boxes,
// clipped by the box, at every resolution: the screen shows the bitmap's
// pixels one for one.
TEST_P(Resolution, ShowsThePicturesUnscaled) {
  HMODULE file = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(file, nullptr);
  Program& program = Start();
  // Large enough, the window shows all of its content.
  SetWindowPos(program.Window(), nullptr, 0, 0, 1200, 900, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(program.BringToFront());
  for (const kessor::Control& c : kControls) {
    if (c.Kind != ControlKind::Image) continue;
    SCOPED_TRACE(std::string(c.Name));
    const auto bitmap = static_cast<HBITMAP>(LoadImageW(file, ResourceName(c.Picture).c_str(), IMAGE_BITMAP, 0, 0,
                                                        LR_DEFAULTCOLOR));
    ASSERT_NE(bitmap, nullptr);
    const Pixels picture = PixelsOf(bitmap);
    DeleteObject(bitmap);
    RECT box{};
    GetWindowRect(program.Control(std::string(c.Name)), &box);
    // Of the picture, what the box holds and the window's client area shows.
    RECT view{};
    GetClientRect(program.Window(), &view);
    MapWindowPoints(program.Window(), HWND_DESKTOP, reinterpret_cast<POINT*>(&view), 2);
    const int width = std::min<int>({picture.Width, box.right - box.left, view.right - box.left});
    const int height = std::min<int>({picture.Height, box.bottom - box.top, view.bottom - box.top});
    ASSERT_GT(width, 10);
    ASSERT_GT(height, 10);
    const RECT shownPart{box.left, box.top, box.left + width, box.top + height};
    int differing = 0;
    ASSERT_TRUE(Comes("the picture's pixels one for one on the screen", [&] {
      const Pixels shown = CaptureScreen(shownPart);
      differing = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) differing += shown.At(x, y) != picture.At(x, y) ? 1 : 0;
      return differing == 0;
    })) << differing << " of " << width * height << " pixels differ from the bitmap's";
  }
  FreeLibrary(file);
}

INSTANTIATE_TEST_SUITE_P(Cases, Resolution, ::testing::Values(96u, 120u, 144u));

}  // namespace
}  // namespace kessor_test
