// SPDX-License-Identifier: MIT
#include "ui/cli/write_reply.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "ui/cli/terminal_text.h"

namespace kessor::cli {
namespace {

// errno after a failed write, or EIO where the library set none.
int Write(std::FILE* stream, const std::string& text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0) return 0;
  return errno != 0 ? errno : EIO;
}

}  // namespace

std::string ForStream(const std::string& text, const StreamForm& form, const LocaleEncoding& encoding) {
  const std::string shown = form.Terminal ? EscapedForTerminal(text) : text;
  return form.Json ? shown : encoding.FromUtf8(shown);
}

int WriteReply(const Reply& reply, const LocaleEncoding& encoding) {
  const StreamForm out{isatty(STDOUT_FILENO) == 1, reply.OutIsJson};
  const StreamForm err{isatty(STDERR_FILENO) == 1, false};
  const int outError = Write(stdout, ForStream(reply.Out, out, encoding));
  // The gap stands before the message, as the window shows the gap before the box.
  Write(stderr, ForStream(reply.Err, err, encoding));
  if (outError == 0) return reply.ExitCode;
  Write(stderr, ForStream(std::string("kessor-calc: cannot write the result: ") + std::strerror(outError) + '\n', err,
                          encoding));
  return kOutputFailed;
}

}  // namespace kessor::cli
