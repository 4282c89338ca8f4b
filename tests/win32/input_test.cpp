// SPDX-License-Identifier: MIT
// The keyboard, the mouse and the clipboard in the window: the tab order,
// keys that do nothing, the button's keys, a click into a field, scrolling a
// focused control into view, and pastes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "program_driver.h"
#include "screen_pixels.h"
#include "ui/common/field_text.h"
#include "ui/common/inputs.h"
#include "window_test.h"

namespace kessor_test {
namespace {


DWORD Selection(HWND edit) { return static_cast<DWORD>(SendPatiently(edit, EM_GETSEL, 0, 0)); }
DWORD AllSelected(HWND edit) {
  const auto length = static_cast<DWORD>(TextOf(edit).size());
  return MAKELONG(0, length);
}

// Tab and Shift+Tab run through the tab order, skip the disabled Edit6, and
// select all of a field's text; the focused button is drawn as the default.
TEST_F(Kessor1, TabAndShiftTabRunThroughTheTabOrder) {
  Program& program = Start();
  ASSERT_TRUE(program.BringToFront());
  ASSERT_TRUE(Comes("the focus on " "TabControl1", [&] { return program.Focus() == program.Control("TabControl1"); }));
  const char* const forward[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Button1", "TabControl1", "Edit1"};
  for (const char* name : forward) {
    PressKey(VK_TAB);
    ASSERT_TRUE(Comes("the focus on " + std::string(name), [&] { return program.Focus() == program.Control(name); })) << name;
    if (std::string(name).rfind("Edit", 0) == 0) {
      EXPECT_EQ(Selection(program.Control(name)), AllSelected(program.Control(name))) << name;
    }
  }
  const char* const backward[] = {"TabControl1", "Button1", "Edit5", "Edit4"};
  for (const char* name : backward) {
    PressKey(VK_TAB, {VK_SHIFT});
    ASSERT_TRUE(Comes("the focus on " + std::string(name), [&] { return program.Focus() == program.Control(name); })) << name;
    // The focus moves first; the button's look follows when it is told.
    const LONG look = std::string(name) == "Button1" ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    ASSERT_TRUE(Comes("Button1's look as the focus has it",
                      [&] { return (GetWindowLongW(program.Control("Button1"), GWL_STYLE) & BS_TYPEMASK) == look; }))
        << name;
  }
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
  Program& program = Start();
  ASSERT_TRUE(program.BringToFront());
  PressKey(VK_TAB);
  ASSERT_TRUE(Comes("the focus on " "Edit1", [&] { return program.Focus() == program.Control("Edit1"); }));
  if (c.Held != 0)
    PressKey(c.Key, {c.Held});
  else
    PressKey(c.Key);
  PressKey(VK_TAB);
  ASSERT_TRUE(Comes("the focus on " "Edit2", [&] { return program.Focus() == program.Control("Edit2"); }));
  EXPECT_EQ(program.Text("Edit1"), Wide(kessor::InputOf("Edit1")->DefaultText));
  EXPECT_EQ(program.Text("Edit5"), L"") << "the button was pressed";
  EXPECT_EQ(program.Text("Edit6"), L"");
  EXPECT_TRUE(IsWindowEnabled(program.Window())) << "no box is open";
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
  Program& program = Start();
  ASSERT_TRUE(program.BringToFront());
  PressKey(VK_TAB, {VK_SHIFT});
  ASSERT_TRUE(Comes("the focus on " "Button1", [&] { return program.Focus() == program.Control("Button1"); }));
  PressKey(GetParam());
  ASSERT_TRUE(Comes("the capacitance 163.677 in Edit5", [&] { return program.Text("Edit5") == L"163.677"; }));
  EXPECT_EQ(program.Text("Edit6"), L"2.286");
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonKey, ::testing::Values(VK_SPACE, VK_RETURN));

TEST_F(Kessor1, AClickIntoAFieldOnlyPlacesTheCaret) {
  Program& program = Start();
  ASSERT_TRUE(program.BringToFront());
  ClickAt(program.Control("Edit2"));
  ASSERT_TRUE(Comes("the focus on " "Edit2", [&] { return program.Focus() == program.Control("Edit2"); }));
  const DWORD selection = Selection(program.Control("Edit2"));
  EXPECT_EQ(LOWORD(selection), HIWORD(selection)) << "nothing selected";
}

// A control that receives the focus while partly out of view is scrolled
// into view by the least amount: its far edges meet the client area's.
TEST_F(Kessor1, FocusScrollsTheControlIntoView) {
  Program& program = Start();
  const HWND window = program.Window();
  SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(program.BringToFront());
  PressKey(VK_TAB, {VK_SHIFT});
  ASSERT_TRUE(Comes("the focus on " "Button1", [&] { return program.Focus() == program.Control("Button1"); }));
  RECT client{};
  GetClientRect(window, &client);
  ASSERT_TRUE(Comes("Button1 scrolled into view", [&] {
    const RECT r = ClientRectOf(program.Control("Button1"), window);
    return r.right == client.right && r.bottom == client.bottom;
  })) << "Button1 at " << ClientRectOf(program.Control("Button1"), window).left << ","
      << ClientRectOf(program.Control("Button1"), window).top;
  // Back to the tab strip, larger than the view: aligned at its left and top.
  PressKey(VK_TAB);
  ASSERT_TRUE(Comes("the focus on " "TabControl1", [&] { return program.Focus() == program.Control("TabControl1"); }));
  ASSERT_TRUE(Comes("the tab strip scrolled into view at its top left", [&] {
    const RECT r = ClientRectOf(program.Control("TabControl1"), window);
    return r.left == 0 && r.top == 0;
  }));
}

// A paste takes the clipboard's text up to its first line break or NUL, and
// is refused whole when the field would pass its limit.

struct PasteCase {
  const char* Name;
  bool SelectAll;  // else the caret is at the end of "12.7"
  std::wstring Pasted;
  std::wstring After;
};

class Paste : public Kessor1, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(Paste, TakesOneLineWithinTheLimit) {
  const PasteCase& c = GetParam();
  Program& program = Start();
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
}

const PasteCase kPasteCases[] = {
    {"UpToTheLineBreak", true, L"17.272\r\n99", L"17.272"},
    {"UpToTheLineFeed", false, L"5\n6", L"12.75"},
    {"ALongLineOverAll", true, std::wstring(4096, L'1'), std::wstring(4096, L'1')},
    {"OnePastTheLimitRefused", true, std::wstring(kessor::kFieldTextLimit + 1, L'1'), L"12.7"},
    {"TheLimitAfterTheTextRefused", false, std::wstring(kessor::kFieldTextLimit, L'1'), L"12.7"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Paste, ::testing::ValuesIn(kPasteCases), CaseName);

}  // namespace
}  // namespace kessor_test
