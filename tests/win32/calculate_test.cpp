// SPDX-License-Identifier: MIT
// Calculate with its results and error boxes, and the decimal symbol of the
// regional settings at the start and after it changes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "program_driver.h"
#include "screen_pixels.h"
#include "ui/common/control_table.h"
#include "ui/common/inputs.h"
#include "window_test.h"

namespace kessor_test {
namespace {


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
  Program& program = Start();
  program.SetText("Edit1", Wide(c.Od));
  program.SetText("Edit2", Wide(c.Id));
  program.SetText("Edit3", Wide(c.Length));
  program.SetText("Edit4", Wide(c.Epsilon));
  program.SetText("Edit5", Wide(c.Edit5Before));
  program.PressCalculate();
  if (c.Box == nullptr) {
    ASSERT_TRUE(Comes("the case\'s capacitance in Edit5", [&] { return program.Text("Edit5") == Wide(c.Capacitance); })) << Narrow(program.Text("Edit5"));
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
    ASSERT_TRUE(Comes("the main window as the active one", [&] { return program.Active() == program.Window(); })) << "the window is active again";
    // The event loop goes on: the next press calculates.
    for (const kessor::Input& input : kessor::kInputs) program.SetText(std::string(input.Field), Wide(input.DefaultText));
    program.PressCalculate();
    ASSERT_TRUE(Comes("the capacitance 163.677 in Edit5", [&] { return program.Text("Edit5") == L"163.677"; }));
  }
  // Typing into a field computes nothing.
  program.SetText("Edit1", L"10");
  EXPECT_EQ(program.Text("Edit6"), c.Box == nullptr ? Wide(c.Gap) : L"2.286");
}

INSTANTIATE_TEST_SUITE_P(Cases, Calculate, ::testing::ValuesIn(kCalculateCases),
                         CaseName);

// A result longer than its field shows its first character: the gap and the
// capacitance after a run, and the gap that a later failure keeps.
TEST_F(Kessor1, ResultsShowTheirFirstCharacter) {
  SetUserDecimalSymbol(L".");
  Program& program = Start();
  const auto firstCharacterShows = [&](const char* field) {
    const LRESULT at = SendPatiently(program.Control(field), EM_POSFROMCHAR, 0, 0);
    return at != -1 && static_cast<short>(LOWORD(at)) >= 0;
  };
  program.SetText("Edit2", L"12.70001");
  program.PressCalculate();
  ASSERT_TRUE(Comes("the capacitance 63916984.339 in Edit5", [&] { return program.Text("Edit5") == L"63916984.339"; })) << Narrow(program.Text("Edit5"));
  EXPECT_EQ(program.Text("Edit6"), L"4.99999999997031E-6");
  EXPECT_TRUE(firstCharacterShows("Edit5"));
  EXPECT_TRUE(firstCharacterShows("Edit6"));
  program.SetText("Edit3", L"");
  program.PressCalculate();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  EXPECT_TRUE(firstCharacterShows("Edit6"));
  ASSERT_TRUE(program.CloseErrorBox(*box));
}

// The decimal mark follows the user's regional settings: when the program
// starts, and when the system tells it that they changed.
TEST_F(Kessor1, CommaAtStartRejectsTheDefaultTexts) {
  SetUserDecimalSymbol(L",");
  Program& program = Start();
  program.PressCalculate();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Text, L"'12.7' is not a valid floating point value.");
  EXPECT_EQ(program.Text("Edit5"), L"");
  EXPECT_EQ(program.Text("Edit6"), L"");
  ASSERT_TRUE(program.CloseErrorBox(*box));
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
  Program& program = Start();
  SetUserDecimalSymbol(std::wstring(c.Symbol));
  if (c.ByTaskbar)
    BroadcastTaskbarCreated();
  else
    BroadcastSettingChange();
  program.SetText("Edit1", c.Od);
  program.SetText("Edit2", c.Id);
  program.SetText("Edit4", c.Epsilon);
  program.PressCalculate();
  ASSERT_TRUE(Comes("the case\'s capacitance in Edit5", [&] { return program.Text("Edit5") == c.Capacitance; })) << Narrow(program.Text("Edit5"));
  EXPECT_EQ(program.Text("Edit6"), c.Gap);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalSymbol, ::testing::ValuesIn(kSymbolCases),
                         CaseName);

TEST_F(Kessor1, ChangeBackToThePointRejectsTheComma) {
  SetUserDecimalSymbol(L",");
  Program& program = Start();
  SetUserDecimalSymbol(L".");
  BroadcastSettingChange();
  program.SetText("Edit1", L"12,7");
  program.PressCalculate();
  const std::optional<ErrorBox> box = program.WaitForErrorBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Text, L"'12,7' is not a valid floating point value.");
  ASSERT_TRUE(program.CloseErrorBox(*box));
}

}  // namespace
}  // namespace kessor_test
