// SPDX-License-Identifier: MIT
// kessor-calc: the gap and the capacitance of the window's Calculate, from a
// shell (kessor-calc --help, man kessor-calc).
#include <string_view>
#include <vector>

#include "ui/cli/command.h"
#include "ui/cli/write_reply.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return kessor::cli::WriteReply(kessor::cli::RunCommand(arguments));
}
