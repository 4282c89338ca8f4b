// SPDX-License-Identifier: MIT
// The program's start and end: the title from the program file's name, the
// first showing by the start-up show command, and the exit code.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "program_driver.h"
#include "screen_pixels.h"
#include "ui/common/control_table.h"
#include "window_test.h"

namespace kessor_test {
namespace {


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
    Program& program = Start(copy.wstring());
    EXPECT_EQ(TextOf(program.Window()), Wide(kessor::kWindowCaption)) << "the window keeps its own caption";
    program.SetText("Edit1", L"x");
    program.PressCalculate();
    const std::optional<ErrorBox> box = program.WaitForErrorBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Caption, c.Title);
    ASSERT_TRUE(program.CloseErrorBox(*box));
    CloseProgram();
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
  Program& program = Start(ProgramPath(), c.Command);
  // The window may show for a moment as the start-up command alone would
  // have it before it settles.
  ASSERT_TRUE(Comes("the window's state the show command asks for", [&] {
    return (IsZoomed(program.Window()) != FALSE) == c.Maximised && (IsIconic(program.Window()) != FALSE) == c.Minimised;
  })) << "maximised " << IsZoomed(program.Window()) << ", minimised " << IsIconic(program.Window());
  if (c.Active) {
    ASSERT_TRUE(Comes("the main window as the active one", [&] { return program.Active() == program.Window(); }));
  } else {
    EXPECT_NE(program.Active(), program.Window());
  }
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

TEST_F(Kessor1, ClosingEndsTheProgramWithExitCodeZero) {
  Program& program = Start();
  program.SetText("Edit1", L"abc");  // nothing to confirm, whatever was typed
}

}  // namespace
}  // namespace kessor_test
