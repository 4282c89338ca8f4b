// SPDX-License-Identifier: MIT
// The window tests' program: `window_tests PATH-TO-Kessor1.exe` runs them on
// that program; listing them needs no program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "program_driver.h"

namespace kessor_test {
void SetProgramPath(const std::wstring& path);
}  // namespace kessor_test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc == 1 && ::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_tests PATH-TO-Kessor1.exe\n");
    return 2;
  }
  kessor_test::SetProgramPath(kessor_test::WindowsPath(argv[1]));
  return RUN_ALL_TESTS();
}

