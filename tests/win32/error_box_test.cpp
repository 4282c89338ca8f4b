// SPDX-License-Identifier: MIT
// The error box: its fit to the screen for long messages, Ctrl+C, its icon,
// what it tells assistive technology, and the end of the mouse capture
// before it opens.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_driver.h"
#include "screen_pixels.h"
#include "ui/common/box_clipboard.h"
#include "ui/common/field_text.h"
#include "window_test.h"

namespace kessor_test {
namespace {


// A long message fits the screen in its error box, the box's caption, icon,
// text and OK button all on it: shown whole, wrapped, where that fits, else
// its start and its end around " … "; Ctrl+C copies the whole message in
// the block that the system's message boxes copy, caption and all.
struct LongMessageCase {
  const char* Name;
  std::wstring Typed;  // into Edit1
  bool Whole;          // shown whole
  // The window minimised, without activation, while the field takes the
  // text and the box is open: Wine's edit control spends seconds on each
  // measure of a text of the full length, about 25 s to take it and 14 s
  // more to paint it, which this case has no need of. The box then stands
  // in the screen's work area instead of over the window.
  bool Minimised = false;
};

class LongMessage : public Kessor1, public ::testing::WithParamInterface<LongMessageCase> {};

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom && inner.right > inner.left && inner.bottom > inner.top;
}

TEST_P(LongMessage, FitsTheScreen) {
  const LongMessageCase& c = GetParam();
  SetUserDecimalSymbol(L".");
  Program& program = Start();
  if (c.Minimised) {
    ShowWindow(program.Window(), SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(Comes("the window minimised", [&] { return IsIconic(program.Window()) != FALSE; }));
  }
  // The field itself takes a while over a text of the full length on a busy
  // machine: it has longer than a message's usual patience, within the
  // test's minute.
  constexpr DWORD kTakingTheText = 45000;
  DWORD_PTR answer = 0;
  const ULONGLONG typing = GetTickCount64();
  ASSERT_TRUE(SendMessageTimeoutW(program.Control("Edit1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.Typed.c_str()),
                                  SMTO_ABORTIFHUNG, kTakingTheText, &answer))
      << "the field's taking of the text did not come " << WaitedSince(typing);
  program.PressCalculate();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  const std::wstring report = L"'" + c.Typed + L"' is not a valid floating point value.";
  const std::wstring block = kessor::CopiedFromBox<wchar_t>(L"Kessor1", report);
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
  ASSERT_TRUE(Comes("the error box as the foreground window", [&] { return GetForegroundWindow() == box->Handle; }));
  // Wine can drop a modifier sent while the box is still taking the keyboard
  // on a busy machine, and then the box sees a plain "c": the chord is sent
  // again while nothing at all has been copied. A box that copies nothing,
  // or not the whole block, still fails.
  std::wstring copied;
  for (int attempt = 0; attempt < 5 && copied.empty(); ++attempt) {
    PressKey('C', {VK_CONTROL});
    WaitFor([&] { return !(copied = ClipboardText()).empty(); }, 2000);
  }
  ASSERT_TRUE(Comes("the copied block on the clipboard", [&] { return (copied = ClipboardText()) == block; }))
      << copied.size() << " characters copied of " << block.size() << ", starting " << Narrow(copied.substr(0, 80));
  ASSERT_TRUE(program.CloseErrorBox(*box));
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
    {"AllDigitsOfAFullField", std::wstring(kessor::kFieldTextLimit - 1, L'7') + L"x", false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LongMessage, ::testing::ValuesIn(kLongMessages), CaseName);

// The error box shows the stop icon as the system draws it. What the screen
// shows is compared with each of the message box's icons, drawn here at the
// same size: the stop icon is seen, and no other would have been taken for it.
TEST_F(Kessor1, ErrorBoxShowsTheStopIcon) {
  Program& program = Start();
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
  const ULONGLONG start = GetTickCount64();
  const bool seen = WaitFor([&] {
    const Pixels shown = CaptureScreen(area);
    for (std::size_t i = 0; i < looks.size(); ++i) agreement[i] = Agreement(shown, looks[i]);
    return *std::max_element(agreement.begin(), agreement.end()) >= kSameIcon;
  });
  std::string agreements;
  for (std::size_t i = 0; i < looks.size(); ++i)
    agreements += std::string(candidates[i].Name) + " " + std::to_string(agreement[i]) + " (" +
                  std::to_string(looks[i].OpaqueCount) + " opaque); ";
  ASSERT_TRUE(seen) << "none of the icons came on the screen " << WaitedSince(start) << ": " << agreements;
  EXPECT_GE(agreement[0], kSameIcon) << agreements;
  for (std::size_t i = 1; i < looks.size(); ++i) EXPECT_LT(agreement[i], kOtherIcon) << agreements;
  ASSERT_TRUE(program.CloseErrorBox(*box));
}

// As the system's message box does, the box raises the alert event for
// assistive technology as it opens, for the box itself (seen from inside the
// program, where the window system tells hooks of its events), and its stop
// icon is named "Error", where a screen reader reads a control's name.
TEST_F(Kessor1, ErrorBoxAlertsAndNamesItsIcon) {
  Program& program = Start();
  const ProgramHook hook(program);
  program.SetText("Edit1", L"x");
  program.PressCalculate();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  ASSERT_TRUE(Comes("the alert event for the error box", [&] { return ProgramHook::AlertedAt(box->Handle) != 0; }));
  EXPECT_GT(ProgramHook::AlertedAt(box->Handle), ProgramHook::CreatedAt(box->Handle)) << "alerted before it was made";
  ASSERT_NE(box->Icon, nullptr);
  wchar_t name[32] = {};
  GetWindowTextW(box->Icon, name, 32);  // as another process reads it, without a message
  EXPECT_STREQ(name, L"Error");
  EXPECT_EQ(TextOf(box->Icon), L"Error");
  EXPECT_TRUE(box->HasIcon) << "the name took the icon's place";
  ASSERT_TRUE(program.CloseErrorBox(*box));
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
  Program& program = Start();
  ASSERT_TRUE(program.BringToFront());
  const ProgramHook watch(program);
  const HWND edit = program.Control("Edit1");
  program.SetText("Edit1", L"");
  MouseHeldDown mouse(edit);
  ASSERT_TRUE(Comes("the field\'s capture of the mouse", [&] { return program.Capture() == edit; }));
  ASSERT_EQ(ProgramHook::ToldToCancelModeAt(edit), 0u);
  program.NotifyCalculateClicked();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Text, L"'' is not a valid floating point value.");
  const std::size_t told = ProgramHook::ToldToCancelModeAt(edit);
  const std::size_t boxMade = ProgramHook::CreatedAt(box->Handle);
  EXPECT_NE(told, 0u) << "the field holding the capture was not told to cancel its mode";
  ASSERT_NE(boxMade, 0u) << "the hook did not see the box made";
  EXPECT_LT(told, boxMade) << "the field was told only after the box was made";
  EXPECT_EQ(program.Capture(), nullptr) << "the capture is still held with the box open";
  mouse.Release();
  ASSERT_TRUE(program.CloseErrorBox(*box));
  program.SetText("Edit1", L"12.7");
  program.PressCalculate();
  ASSERT_TRUE(Comes("the capacitance 163.677 in Edit5", [&] { return program.Text("Edit5") == L"163.677"; })) << Narrow(program.Text("Edit5"));
  EXPECT_EQ(program.Text("Edit6"), L"2.286");
}

}  // namespace
}  // namespace kessor_test
