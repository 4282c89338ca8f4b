// SPDX-License-Identifier: MIT
// The real Kessor1.exe driven from another process under the window system:
// its window against the control table, Calculate with its results and error
// boxes, the keyboard, the decimal symbol of the regional settings and its
// changes, the title from the program file's name, the start-up show command
// and the exit.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program_driver.h"
#include "screen_pixels.h"
#include "ui/common/control_table.h"
#include "ui/common/field_text.h"
#include "ui/common/form_scaling.h"

namespace kessor_test {
void SetProgramPath(const std::wstring& path);
namespace {

using kessor::ControlKind;
using kessor::kControls;

std::wstring Wide(std::string_view utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
  return text;
}

std::string Narrow(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

RECT ClientRectOf(HWND control, HWND window) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A COLORREF (0x00BBGGRR) as a pixel of Pixels (0x00RRGGBB).
std::uint32_t RgbOf(COLORREF colour) {
  return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | static_cast<std::uint32_t>(GetGValue(colour)) << 8 |
         GetBValue(colour);
}

// An icon is taken as seen when nearly all of its opaque pixels show its
// colours; another icon agrees on far fewer.
constexpr double kSameIcon = 0.95;
constexpr double kOtherIcon = 0.5;

// The name of a picture's resource: the file's name without its extension,
// in upper case (formula.bmp is FORMULA).
std::wstring ResourceName(std::string_view pictureFile) {
  std::wstring name = Wide(pictureFile.substr(0, pictureFile.find('.')));
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  return name;
}

// A parameterised test is named after its case.
const auto CaseName = [](const auto& info) { return std::string(info.param.Name); };

// Each test leaves the user's decimal symbol as it found it.
class Kessor1 : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = UserDecimalSymbol(); }
  void TearDown() override { SetUserDecimalSymbol(saved_); }

 private:
  std::optional<std::wstring> saved_;
};

TEST_F(Kessor1, WindowAndControlsAreThoseOfTheTable) {
  Program program;
  ASSERT_TRUE(program.Started());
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
  EXPECT_EQ(program.Close(), 0u);
}

// A screen reader names a field after the first static text it meets going
// back through the z-order from the field: each label comes directly before
// the field it names, and the controls keep the ids of the table's order.
TEST_F(Kessor1, EachFieldIsPrecededByItsLabel) {
  Program program;
  ASSERT_TRUE(program.Started());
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
  EXPECT_EQ(program.Close(), 0u);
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

// What the screen shows in `area` once the program has painted it: the same
// in two captures a moment apart, and not still black.
std::optional<Pixels> Settled(const RECT& area) {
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

// The classic look: the tab strip's body is the window's colour, as the
// labels on it are, whatever theme the system has.
TEST_F(Kessor1, TabBodyAndLabelsShowTheWindowsColour) {
  Program program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.BringToFront());
  const std::uint32_t face = RgbOf(GetSysColor(COLOR_BTNFACE));
  RECT tabs{};
  GetWindowRect(program.Control("TabControl1"), &tabs);
  // Places on the tab strip's body that no control covers.
  const std::optional<Pixels> shown = Settled(tabs);
  ASSERT_TRUE(shown) << "the window's painting did not settle";
  for (const POINT& at : {POINT{300, 100}, POINT{300, 380}, POINT{600, 30}})
    EXPECT_EQ(shown->At(at.x, at.y), face) << std::hex << "the tab body at " << std::dec << at.x << "," << at.y;
  for (const kessor::Control& c : kControls) {
    if (c.Kind != ControlKind::Label) continue;
    const RECT label = ClientRectOf(program.Control(std::string(c.Name)), program.Control("TabControl1"));
    EXPECT_EQ(shown->At(label.left, label.top), face) << c.Name;
  }
  EXPECT_EQ(program.Close(), 0u);
}

// Every caption keeps the gaps between its words: in what the label shows,
// the widest blank runs between its ink, one for each gap between words, are
// two columns wide or more, however much the font at hand has to be narrowed
// to fit.
TEST_F(Kessor1, LabelsKeepTheirWordGaps) {
  Program program;
  ASSERT_TRUE(program.Started());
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
    ASSERT_TRUE(shown) << "the label's painting did not settle";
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
  EXPECT_EQ(program.Close(), 0u);
}

struct CalculateCase {
  const char* Name;
  const char *Od, *Id, *Length, *Epsilon;
  const char* Edit5Before;  // what Edit5 holds before the press
  const char* Gap;          // Edit6 afterwards
  const char* Capacitance;  // Edit5 afterwards
  const char* Box;          // the error box's text; nullptr: no box
};

// With "." as the decimal mark. The gap and the capacitance are what the
// fields show afterwards; a failure keeps what was there before it.
const CalculateCase kCalculateCases[] = {
    {"StartUpValues", "12.7", "17.272", "100", "80.1", "", "2.286", "163.677", nullptr},
    {"TwoStageRounding", "12.7", "13.263", "100", "80.1", "", "0.281500000000001", "1160.275", nullptr},
    {"ScientificGap", "12.7", "12.70001", "100", "80.1", "", "4.99999999997031E-6", "63916984.339", nullptr},
    {"NotANumberChangesNothing", "abc", "17.272", "100", "80.1", "typed", "", "typed",
     "'abc' is not a valid floating point value."},
    {"XInTheLastField", "12.7", "17.272", "100", "x", "typed", "2.286", "typed",
     "'x' is not a valid floating point value."},
    {"EmptyLengthKeepsTheGap", "12.7", "17.272", "", "80.1", "typed", "2.286", "typed",
     "'' is not a valid floating point value."},
    {"EqualDiameters", "12.7", "12.7", "100", "80.1", "", "0", "", "Floating point division by zero."},
    {"EqualDiametersNoLength", "12.7", "12.7", "0", "80.1", "", "0", "", "Invalid floating point operation."},
    {"Overflow", "12.7", "17.272", "1e300", "1e300", "", "2.286", "", "Floating point overflow."},
    {"BeyondTheRounding", "12.7", "17.272", "1e16", "80.1", "", "2.286", "", "Invalid floating point operation."},
    {"NonAsciiShownLiterally", "12,7\xC2\xB5\xE2\x82\xAC", "17.272", "100", "80.1", "", "", "",
     "'12,7\xC2\xB5\xE2\x82\xAC' is not a valid floating point value."},
};

class Calculate : public Kessor1, public ::testing::WithParamInterface<CalculateCase> {};

TEST_P(Calculate, ShowsTheResultsOrTheErrorBox) {
  SetUserDecimalSymbol(L".");
  const CalculateCase& c = GetParam();
  Program program;
  ASSERT_TRUE(program.Started());
  program.SetText("Edit1", Wide(c.Od));
  program.SetText("Edit2", Wide(c.Id));
  program.SetText("Edit3", Wide(c.Length));
  program.SetText("Edit4", Wide(c.Epsilon));
  program.SetText("Edit5", Wide(c.Edit5Before));
  program.PressCalculate();
  if (c.Box == nullptr) {
    ASSERT_TRUE(WaitFor([&] { return program.Text("Edit5") == Wide(c.Capacitance); })) << Narrow(program.Text("Edit5"));
    EXPECT_EQ(program.Text("Edit6"), Wide(c.Gap));
  } else {
    const std::optional<ErrorBox> box = program.WaitForErrorBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text, Wide(c.Box));
    EXPECT_EQ(box->Caption, L"Kessor1");
    EXPECT_TRUE(box->HasIcon);
    EXPECT_EQ(box->Buttons, 1);
    EXPECT_EQ(box->ButtonText, L"OK");
    EXPECT_EQ(GetWindow(box->Handle, GW_OWNER), program.Window());
    EXPECT_FALSE(IsWindowEnabled(program.Window())) << "the box disables its owner";
    EXPECT_EQ(program.Text("Edit6"), Wide(c.Gap));
    EXPECT_EQ(program.Text("Edit5"), Wide(c.Capacitance));
    ASSERT_TRUE(program.CloseErrorBox(*box));
    EXPECT_TRUE(WaitFor([&] { return program.Active() == program.Window(); })) << "the window is active again";
    // The event loop goes on: the next press calculates.
    program.SetText("Edit1", L"12.7");
    program.SetText("Edit2", L"17.272");
    program.SetText("Edit3", L"100");
    program.SetText("Edit4", L"80.1");
    program.PressCalculate();
    EXPECT_TRUE(WaitFor([&] { return program.Text("Edit5") == L"163.677"; }));
  }
  // Typing into a field computes nothing.
  program.SetText("Edit1", L"10");
  EXPECT_EQ(program.Text("Edit6"), c.Box == nullptr ? Wide(c.Gap) : L"2.286");
  EXPECT_EQ(program.Close(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Calculate, ::testing::ValuesIn(kCalculateCases),
                         CaseName);

// A result longer than its field shows its first character: the gap and the
// capacitance after a run, and the gap that a later failure keeps.
TEST_F(Kessor1, ResultsShowTheirFirstCharacter) {
  SetUserDecimalSymbol(L".");
  Program program;
  ASSERT_TRUE(program.Started());
  const auto firstCharacterShows = [&](const char* field) {
    const LRESULT at = SendPatiently(program.Control(field), EM_POSFROMCHAR, 0, 0);
    return at != -1 && static_cast<short>(LOWORD(at)) >= 0;
  };
  program.SetText("Edit2", L"12.70001");
  program.PressCalculate();
  ASSERT_TRUE(WaitFor([&] { return program.Text("Edit5") == L"63916984.339"; })) << Narrow(program.Text("Edit5"));
  EXPECT_EQ(program.Text("Edit6"), L"4.99999999997031E-6");
  EXPECT_TRUE(firstCharacterShows("Edit5"));
  EXPECT_TRUE(firstCharacterShows("Edit6"));
  program.SetText("Edit3", L"");
  program.PressCalculate();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  EXPECT_TRUE(firstCharacterShows("Edit6"));
  ASSERT_TRUE(program.CloseErrorBox(*box));
  EXPECT_EQ(program.Close(), 0u);
}

void PutOnClipboard(const std::wstring& text);

// The clipboard's text; empty when it holds none.
std::wstring ClipboardText() {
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

// A long message fits the screen in its error box, the box's caption, icon,
// text and OK button all on it: shown whole, wrapped, where that fits, else
// its start and its end around " … "; Ctrl+C copies the whole message.
struct LongMessageCase {
  const char* Name;
  std::wstring Typed;  // into Edit1
  bool Whole;          // shown whole
};

class LongMessage : public Kessor1, public ::testing::WithParamInterface<LongMessageCase> {};

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom && inner.right > inner.left && inner.bottom > inner.top;
}

TEST_P(LongMessage, FitsTheScreen) {
  const LongMessageCase& c = GetParam();
  SetUserDecimalSymbol(L".");
  Program program;
  ASSERT_TRUE(program.Started());
  // The field itself takes a while over a text of the full length on a busy
  // machine: it has longer than a message's usual patience.
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(program.Control("Edit1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.Typed.c_str()),
                                  SMTO_ABORTIFHUNG, 4 * kPatienceMs, &answer))
      << "the field did not take the text";
  program.PressCalculate();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  const std::wstring report = L"'" + c.Typed + L"' is not a valid floating point value.";
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT frame{}, client{};
  GetWindowRect(box->Handle, &frame);
  GetClientRect(box->Handle, &client);
  MapWindowPoints(box->Handle, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_TRUE(Inside(frame, work)) << frame.left << "," << frame.top << " - " << frame.right << "," << frame.bottom;
  EXPECT_GT(client.top, frame.top) << "a caption above the client area";
  EXPECT_EQ(box->Caption, L"Kessor1");
  for (HWND part : {box->Icon, box->Ok, GetDlgItem(box->Handle, 0xFFFF)}) {
    ASSERT_NE(part, nullptr);
    RECT r{};
    GetWindowRect(part, &r);
    EXPECT_TRUE(Inside(r, client)) << ClassOf(part).size() << " at " << r.left << "," << r.top << " - " << r.right
                                   << "," << r.bottom;
    EXPECT_TRUE(IsWindowVisible(part));
  }
  if (c.Whole) {
    EXPECT_TRUE(box->Text == report) << box->Text.size() << " characters shown of " << report.size();
  } else {
    const std::size_t cut = box->Text.find(L" \u2026 ");
    ASSERT_NE(cut, std::wstring::npos) << "not shortened";
    const std::wstring head = box->Text.substr(0, cut), tail = box->Text.substr(cut + 3);
    EXPECT_GT(head.size(), 10u);
    EXPECT_GT(tail.size(), 10u);
    EXPECT_EQ(report.compare(0, head.size(), head), 0);
    EXPECT_EQ(report.compare(report.size() - tail.size(), tail.size(), tail), 0);
  }
  PutOnClipboard(L"");
  SetForegroundWindow(box->Handle);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == box->Handle; }));
  // Wine can drop a modifier sent while the box is still taking the keyboard
  // on a busy machine, and then the box sees a plain "c": the chord is sent
  // again while nothing at all has been copied. A box that copies nothing, or
  // not the whole message, still fails.
  std::wstring copied;
  for (int attempt = 0; attempt < 5 && copied.empty(); ++attempt) {
    PressKey('C', {VK_CONTROL});
    WaitFor([&] { return !(copied = ClipboardText()).empty(); }, 2000);
  }
  EXPECT_TRUE(WaitFor([&] { return (copied = ClipboardText()) == report; }))
      << copied.size() << " characters copied of " << report.size();
  ASSERT_TRUE(program.CloseErrorBox(*box));
  EXPECT_EQ(program.Close(), 0u);
}

std::wstring Words(std::size_t length) {
  std::wstring text;
  while (text.size() < length) text += L"12 ab ";
  text.resize(length);
  return text;
}

const LongMessageCase kLongMessages[] = {
    {"TwoHundredWithoutBlanks", std::wstring(200, L'x'), true},
    {"FiveThousandWithBlanks", Words(5000), true},
    {"TwentyThousandDigits", std::wstring(20'000, L'7') + L"x", false},
    {"AllDigitsOfAFullField", std::wstring(kessor::kFieldTextLimit - 1, L'7') + L"x", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, LongMessage, ::testing::ValuesIn(kLongMessages), CaseName);

// The error box shows the stop icon as the system draws it. What the screen
// shows is compared with each of the message box's icons, drawn here at the
// same size: the stop icon is seen, and no other would have been taken for it.
TEST_F(Kessor1, ErrorBoxShowsTheStopIcon) {
  Program program;
  ASSERT_TRUE(program.Started());
  program.SetText("Edit1", L"x");
  program.PressCalculate();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  ASSERT_NE(box->Icon, nullptr);
  RECT area{};
  GetWindowRect(box->Icon, &area);
  struct Candidate {
    const char* Name;
    LPCWSTR Id;
  };
  const Candidate candidates[] = {
      {"stop", IDI_HAND}, {"information", IDI_ASTERISK}, {"warning", IDI_EXCLAMATION}, {"question", IDI_QUESTION}};
  std::vector<IconLook> looks;
  for (const Candidate& c : candidates)
    looks.push_back(LookOf(LoadIconW(nullptr, c.Id), area.right - area.left, area.bottom - area.top));
  std::vector<double> agreement(looks.size());
  const bool seen = WaitFor([&] {
    const Pixels shown = CaptureScreen(area);
    for (std::size_t i = 0; i < looks.size(); ++i) agreement[i] = Agreement(shown, looks[i]);
    return *std::max_element(agreement.begin(), agreement.end()) >= kSameIcon;
  });
  std::string agreements;
  for (std::size_t i = 0; i < looks.size(); ++i)
    agreements += std::string(candidates[i].Name) + " " + std::to_string(agreement[i]) + " (" +
                  std::to_string(looks[i].OpaqueCount) + " opaque); ";
  EXPECT_TRUE(seen) << "none of the icons is seen: " << agreements;
  EXPECT_GE(agreement[0], kSameIcon) << agreements;
  for (std::size_t i = 1; i < looks.size(); ++i) EXPECT_LT(agreement[i], kOtherIcon) << agreements;
  ASSERT_TRUE(program.CloseErrorBox(*box));
  EXPECT_EQ(program.Close(), 0u);
}

// A failure that leaves the click handler ends the mouse capture. The left
// button is held down in a field, which captures the mouse to drag a
// selection, when the click on Calculate arrives: the field is told to
// cancel that mode before the error box is made, nothing holds the capture
// while the box is open, and afterwards the window works as before. (The
// message box itself tells the capture's window too, but only once it has
// been made.)
TEST_F(Kessor1, FailureEndsTheMouseCapture) {
  SetUserDecimalSymbol(L".");
  Program program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.BringToFront());
  const CancelModeWatch watch(program);
  ASSERT_TRUE(watch.Placed());
  const HWND edit = program.Control("Edit1");
  program.SetText("Edit1", L"");
  MouseHeldDown mouse(edit);
  ASSERT_TRUE(WaitFor([&] { return program.Capture() == edit; })) << "the field did not capture the mouse";
  ASSERT_EQ(CancelModeWatch::ToldToCancelModeAt(edit), 0u);
  program.NotifyCalculateClicked();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Text, L"'' is not a valid floating point value.");
  const std::size_t told = CancelModeWatch::ToldToCancelModeAt(edit);
  const std::size_t boxMade = CancelModeWatch::CreatedAt(box->Handle);
  EXPECT_NE(told, 0u) << "the field holding the capture was not told to cancel its mode";
  ASSERT_NE(boxMade, 0u) << "the hook did not see the box made";
  EXPECT_LT(told, boxMade) << "the field was told only after the box was made";
  EXPECT_EQ(program.Capture(), nullptr) << "the capture is still held with the box open";
  mouse.Release();
  ASSERT_TRUE(program.CloseErrorBox(*box));
  program.SetText("Edit1", L"12.7");
  program.PressCalculate();
  EXPECT_TRUE(WaitFor([&] { return program.Text("Edit5") == L"163.677"; })) << Narrow(program.Text("Edit5"));
  EXPECT_EQ(program.Text("Edit6"), L"2.286");
  EXPECT_EQ(program.Close(), 0u);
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
    ASSERT_TRUE(WaitFor([&] {
      IconlessWindow::Pump();
      const std::uint32_t shown = CaptureScreen(middle).At(0, 0);
      return shown == RgbOf(GetSysColor(COLOR_INACTIVECAPTION)) || shown == RgbOf(GetSysColor(COLOR_ACTIVECAPTION));
    })) << "the test's own window was not painted";
    IconlessWindow::Pump();
    EXPECT_LT(agreementIn(iconless.Handle()), kOtherIcon) << "the default icon would pass for MAINICON";
  }

  Program program;
  ASSERT_TRUE(program.Started());
  double agreement = 0;
  EXPECT_TRUE(WaitFor([&] {
    agreement = agreementIn(program.Window());
    return agreement >= kSameIcon;
  })) << "MAINICON agrees on " << agreement << " of its pixels";
  EXPECT_EQ(program.Close(), 0u);
}

// The decimal mark follows the user's regional settings: when the program
// starts, and when the system tells it that they changed.
TEST_F(Kessor1, CommaAtStartRejectsTheDefaultTexts) {
  SetUserDecimalSymbol(L",");
  Program program;
  ASSERT_TRUE(program.Started());
  program.PressCalculate();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Text, L"'12.7' is not a valid floating point value.");
  EXPECT_EQ(program.Text("Edit5"), L"");
  EXPECT_EQ(program.Text("Edit6"), L"");
  ASSERT_TRUE(program.CloseErrorBox(*box));
  EXPECT_EQ(program.Close(), 0u);
}

struct SymbolCase {
  const char* Name;
  const wchar_t* Symbol;
  bool ByTaskbar;        // told by the task bar's re-creation instead
  const wchar_t* Od;     // the OD and ID texts that now succeed
  const wchar_t* Id;
  const wchar_t* Epsilon;
  const wchar_t* Gap;
  const wchar_t* Capacitance;
};

const SymbolCase kSymbolCases[] = {
    {"Comma", L",", false, L"12,7", L"17,272", L"80,1", L"2,286", L"163,677"},
    {"CommaByTaskbar", L",", true, L"12,7", L"17,272", L"80,1", L"2,286", L"163,677"},
    {"TwoCharacters", L",,", false, L"12.7", L"17.272", L"80.1", L"2.286", L"163.677"},
    {"Empty", L"", false, L"12.7", L"17.272", L"80.1", L"2.286", L"163.677"},
    {"NotInTheAnsiCodePage", L"\x066B", false, L"12.7", L"17.272", L"80.1", L"2.286", L"163.677"},
    {"MiddleDot", L"\u00B7", false, L"12\u00B77", L"17\u00B7272", L"80\u00B71", L"2\u00B7286", L"163\u00B7677"},
    {"EuroSign", L"\u20AC", false, L"12\u20AC7", L"17\u20AC272", L"80\u20AC1", L"2\u20AC286", L"163\u20AC677"},
};

class DecimalSymbol : public Kessor1, public ::testing::WithParamInterface<SymbolCase> {};

TEST_P(DecimalSymbol, ChangeTakesEffectAtTheNextCalculate) {
  const SymbolCase& c = GetParam();
  SetUserDecimalSymbol(L".");
  Program program;
  ASSERT_TRUE(program.Started());
  SetUserDecimalSymbol(std::wstring(c.Symbol));
  if (c.ByTaskbar)
    BroadcastTaskbarCreated();
  else
    BroadcastSettingChange();
  program.SetText("Edit1", c.Od);
  program.SetText("Edit2", c.Id);
  program.SetText("Edit4", c.Epsilon);
  program.PressCalculate();
  ASSERT_TRUE(WaitFor([&] { return program.Text("Edit5") == c.Capacitance; })) << Narrow(program.Text("Edit5"));
  EXPECT_EQ(program.Text("Edit6"), c.Gap);
  EXPECT_EQ(program.Close(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalSymbol, ::testing::ValuesIn(kSymbolCases),
                         CaseName);

TEST_F(Kessor1, ChangeBackToThePointRejectsTheComma) {
  SetUserDecimalSymbol(L",");
  Program program;
  ASSERT_TRUE(program.Started());
  SetUserDecimalSymbol(L".");
  BroadcastSettingChange();
  program.SetText("Edit1", L"12,7");
  program.PressCalculate();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Text, L"'12,7' is not a valid floating point value.");
  ASSERT_TRUE(program.CloseErrorBox(*box));
  EXPECT_EQ(program.Close(), 0u);
}

// The title, the caption of every error box, is the program file's name cut
// at its first "." with all but the first character in lower case.
struct TitleCase {
  const wchar_t* File;
  const wchar_t* Title;
};

class Title : public Kessor1, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(Title, ComesFromTheProgramFileName) {
  const TitleCase& c = GetParam();
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  const std::filesystem::path folder = std::filesystem::path(temporary) / L"kessor-title-test";
  std::filesystem::create_directories(folder);
  const std::filesystem::path copy = folder / c.File;
  ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), copy.c_str(), FALSE));
  {
    Program program(copy.wstring());
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(TextOf(program.Window()), Wide(kessor::kWindowCaption)) << "the window keeps its own caption";
    program.SetText("Edit1", L"x");
    program.PressCalculate();
    const std::optional<ErrorBox> box = program.WaitForErrorBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Caption, c.Title);
    ASSERT_TRUE(program.CloseErrorBox(*box));
    EXPECT_EQ(program.Close(), 0u);
  }
  DeleteFileW(copy.c_str());
}

const TitleCase kTitleCases[] = {
    {L"KESSOR1.EXE", L"Kessor1"},
    {L"kESSOR-Copy.Two.exe", L"kessor-copy"},  // the first character as it is
    {L"\x00C4QUIVALENT.exe", L"\x00C4quivalent"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Title, ::testing::ValuesIn(kTitleCases));

// The first showing follows the start-up show command where it asks for a
// maximised window or a minimised one without activation; every other
// command shows the window normally.
struct ShowCase {
  const char* Name;
  int Command;
  bool Maximised, Minimised, Active;
};

class ShowCommand : public Kessor1, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowCommand, FirstShowingFollowsIt) {
  const ShowCase& c = GetParam();
  Program program(ProgramPath(), c.Command);
  ASSERT_TRUE(program.Started());
  // The window may show for a moment as the start-up command alone would
  // have it before it settles.
  EXPECT_TRUE(WaitFor([&] {
    return (IsZoomed(program.Window()) != FALSE) == c.Maximised && (IsIconic(program.Window()) != FALSE) == c.Minimised;
  })) << "maximised " << IsZoomed(program.Window()) << ", minimised " << IsIconic(program.Window());
  if (c.Active) {
    EXPECT_TRUE(WaitFor([&] { return program.Active() == program.Window(); }));
  } else {
    EXPECT_NE(program.Active(), program.Window());
  }
  EXPECT_EQ(program.Close(), 0u);
}

const ShowCase kShowCases[] = {
    {"Normal", SW_SHOWNORMAL, false, false, true},
    {"HideShowsNormally", SW_HIDE, false, false, true},
    {"MinimisedShowsNormally", SW_SHOWMINIMIZED, false, false, true},
    {"MinimiseShowsNormally", SW_MINIMIZE, false, false, true},
    {"ForceMinimiseShowsNormally", SW_FORCEMINIMIZE, false, false, true},
    {"Maximised", SW_SHOWMAXIMIZED, true, false, true},
    {"MinimisedWithoutActivation", SW_SHOWMINNOACTIVE, false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShowCommand, ::testing::ValuesIn(kShowCases),
                         CaseName);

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
  Program program;
  ASSERT_TRUE(program.Started());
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
  EXPECT_TRUE(WaitFor([&] {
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
  EXPECT_EQ(program.Close(), 0u);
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

DWORD Selection(HWND edit) { return static_cast<DWORD>(SendPatiently(edit, EM_GETSEL, 0, 0)); }
DWORD AllSelected(HWND edit) {
  const auto length = static_cast<DWORD>(TextOf(edit).size());
  return MAKELONG(0, length);
}

// Tab and Shift+Tab run through the tab order, skip the disabled Edit6, and
// select all of a field's text; the focused button is drawn as the default.
TEST_F(Kessor1, TabAndShiftTabRunThroughTheTabOrder) {
  Program program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.BringToFront());
  ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Control("TabControl1"); }));
  const char* const forward[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Button1", "TabControl1", "Edit1"};
  for (const char* name : forward) {
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Control(name); })) << name;
    if (std::string(name).rfind("Edit", 0) == 0) {
      EXPECT_EQ(Selection(program.Control(name)), AllSelected(program.Control(name))) << name;
    }
  }
  const char* const backward[] = {"TabControl1", "Button1", "Edit5", "Edit4"};
  for (const char* name : backward) {
    PressKey(VK_TAB, {VK_SHIFT});
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Control(name); })) << name;
    // The focus moves first; the button's look follows when it is told.
    const LONG look = std::string(name) == "Button1" ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    EXPECT_TRUE(WaitFor([&] { return (GetWindowLongW(program.Control("Button1"), GWL_STYLE) & BS_TYPEMASK) == look; }))
        << name;
  }
  EXPECT_EQ(program.Close(), 0u);
}

// Keys that do nothing in a field; the Tab after each one proves that the
// program has handled it.
struct InertKeyCase {
  const char* Name;
  WORD Key;
  WORD Held;  // 0: none
};

class InertKey : public Kessor1, public ::testing::WithParamInterface<InertKeyCase> {};

TEST_P(InertKey, DoesNothingInAField) {
  const InertKeyCase& c = GetParam();
  Program program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.BringToFront());
  PressKey(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Control("Edit1"); }));
  if (c.Held != 0)
    PressKey(c.Key, {c.Held});
  else
    PressKey(c.Key);
  PressKey(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Control("Edit2"); }));
  EXPECT_EQ(program.Text("Edit1"), L"12.7");
  EXPECT_EQ(program.Text("Edit5"), L"") << "the button was pressed";
  EXPECT_EQ(program.Text("Edit6"), L"");
  EXPECT_TRUE(IsWindowEnabled(program.Window())) << "no box is open";
  EXPECT_EQ(program.Close(), 0u);
}

const InertKeyCase kInertKeys[] = {
    {"Enter", VK_RETURN, 0}, {"Escape", VK_ESCAPE, 0}, {"F1", VK_F1, 0},
    {"AltC", 'C', VK_MENU},  {"AltO", 'O', VK_MENU},
};

INSTANTIATE_TEST_SUITE_P(Cases, InertKey, ::testing::ValuesIn(kInertKeys),
                         CaseName);

// Space or Enter on the focused button presses it.
class ButtonKey : public Kessor1, public ::testing::WithParamInterface<WORD> {};

TEST_P(ButtonKey, PressesTheFocusedButton) {
  Program program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.BringToFront());
  PressKey(VK_TAB, {VK_SHIFT});
  ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Control("Button1"); }));
  PressKey(GetParam());
  EXPECT_TRUE(WaitFor([&] { return program.Text("Edit5") == L"163.677"; }));
  EXPECT_EQ(program.Text("Edit6"), L"2.286");
  EXPECT_EQ(program.Close(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonKey, ::testing::Values(VK_SPACE, VK_RETURN));

TEST_F(Kessor1, AClickIntoAFieldOnlyPlacesTheCaret) {
  Program program;
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.BringToFront());
  ClickAt(program.Control("Edit2"));
  ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Control("Edit2"); }));
  const DWORD selection = Selection(program.Control("Edit2"));
  EXPECT_EQ(LOWORD(selection), HIWORD(selection)) << "nothing selected";
  EXPECT_EQ(program.Close(), 0u);
}

// A control that receives the focus while partly out of view is scrolled
// into view by the least amount: its far edges meet the client area's.
TEST_F(Kessor1, FocusScrollsTheControlIntoView) {
  Program program;
  ASSERT_TRUE(program.Started());
  const HWND window = program.Window();
  SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(program.BringToFront());
  PressKey(VK_TAB, {VK_SHIFT});
  ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Control("Button1"); }));
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_TRUE(WaitFor([&] {
    const RECT r = ClientRectOf(program.Control("Button1"), window);
    return r.right == client.right && r.bottom == client.bottom;
  })) << "Button1 at " << ClientRectOf(program.Control("Button1"), window).left << ","
      << ClientRectOf(program.Control("Button1"), window).top;
  // Back to the tab strip, larger than the view: aligned at its left and top.
  PressKey(VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Control("TabControl1"); }));
  EXPECT_TRUE(WaitFor([&] {
    const RECT r = ClientRectOf(program.Control("TabControl1"), window);
    return r.left == 0 && r.top == 0;
  }));
  EXPECT_EQ(program.Close(), 0u);
}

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

  Program program;
  ASSERT_TRUE(program.Started());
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
  EXPECT_EQ(program.Close(), 0u);
}

// The pictures show at their own size from the top left of their boxes,
// clipped by the box, at every resolution: the screen shows the bitmap's
// pixels one for one.
TEST_P(Resolution, ShowsThePicturesUnscaled) {
  HMODULE file = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(file, nullptr);
  Program program;
  ASSERT_TRUE(program.Started());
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
    EXPECT_TRUE(WaitFor([&] {
      const Pixels shown = CaptureScreen(shownPart);
      differing = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) differing += shown.At(x, y) != picture.At(x, y) ? 1 : 0;
      return differing == 0;
    })) << differing << " of " << width * height << " pixels differ from the bitmap's";
  }
  FreeLibrary(file);
  EXPECT_EQ(program.Close(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Resolution, ::testing::Values(96u, 120u, 144u));

// A paste takes the clipboard's text up to its first line break or NUL, and
// is refused whole when the field would pass its limit.
void PutOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(WaitFor([] { return OpenClipboard(nullptr) != FALSE; }));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

struct PasteCase {
  const char* Name;
  bool SelectAll;  // else the caret is at the end of "12.7"
  std::wstring Pasted;
  std::wstring After;
};

class Paste : public Kessor1, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(Paste, TakesOneLineWithinTheLimit) {
  const PasteCase& c = GetParam();
  Program program;
  ASSERT_TRUE(program.Started());
  const HWND edit = program.Control("Edit1");
  PutOnClipboard(c.Pasted);
  if (c.SelectAll)
    SendPatiently(edit, EM_SETSEL, 0, -1);
  else
    SendPatiently(edit, EM_SETSEL, 4, 4);
  SendPatiently(edit, WM_PASTE);
  const std::wstring after = program.Text("Edit1");
  EXPECT_EQ(after.size(), c.After.size());
  EXPECT_TRUE(after == c.After) << Narrow(after.substr(0, 40));
  EXPECT_EQ(program.Close(), 0u);
}

const PasteCase kPasteCases[] = {
    {"UpToTheLineBreak", true, L"17.272\r\n99", L"17.272"},
    {"UpToTheLineFeed", false, L"5\n6", L"12.75"},
    {"ALongLineOverAll", true, std::wstring(4096, L'1'), std::wstring(4096, L'1')},
    {"OnePastTheLimitRefused", true, std::wstring(kessor::kFieldTextLimit + 1, L'1'), L"12.7"},
    {"TheLimitAfterTheTextRefused", false, std::wstring(kessor::kFieldTextLimit, L'1'), L"12.7"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Paste, ::testing::ValuesIn(kPasteCases), CaseName);

TEST_F(Kessor1, ClosingEndsTheProgramWithExitCodeZero) {
  Program program;
  ASSERT_TRUE(program.Started());
  program.SetText("Edit1", L"abc");  // nothing to confirm, whatever was typed
  EXPECT_EQ(program.Close(), 0u);
}

}  // namespace
}  // namespace kessor_test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_tests PATH-TO-Kessor1.exe\n");
    return 2;
  }
  kessor_test::SetProgramPath(kessor_test::WindowsPath(argv[1]));
  return RUN_ALL_TESTS();
}
