// SPDX-License-Identifier: MIT
#include "ui/cli/write_reply.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace kessor::cli {
namespace {

// errno after a failed write, or EIO where the library set none.
int Write(std::FILE* stream, const std::string& text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0) return 0;
  return errno != 0 ? errno : EIO;
}

}  // namespace

int WriteReply(const Reply& reply) {
  const int outError = Write(stdout, reply.Out);
  // The gap stands before the message, as the window shows the gap before the box.
  Write(stderr, reply.Err);
  if (outError == 0) return reply.ExitCode;
  Write(stderr, std::string("kessor-calc: cannot write the result: ") + std::strerror(outError) + '\n');
  return kOutputFailed;
}

}  // namespace kessor::cli
