// SPDX-License-Identifier: MIT
// kessor-calc: the gap and the capacitance of the window's Calculate, from a
// shell (kessor-calc --help, man kessor-calc).
#include <csignal>
#include <string>
#include <string_view>
#include <vector>

#include "ui/cli/command.h"
#include "ui/cli/locale_encoding.h"
#include "ui/cli/write_reply.h"

int main(int argc, char** argv) {
  // A reader that closes the pipe makes the write fail, answered with exit 3.
  std::signal(SIGPIPE, SIG_IGN);
  const kessor::cli::LocaleEncoding encoding = kessor::cli::LocaleEncoding::FromEnvironment();
  std::vector<std::string> texts;
  for (int i = 1; i < argc; ++i) texts.push_back(encoding.ToUtf8(argv[i]));
  const std::vector<std::string_view> arguments(texts.begin(), texts.end());
  return kessor::cli::WriteReply(kessor::cli::RunCommand(arguments), encoding);
}
