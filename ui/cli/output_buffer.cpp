// SPDX-License-Identifier: MIT
#include "ui/cli/output_buffer.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#define KESSOR_WRITE _write
#else
#include <unistd.h>
#define KESSOR_WRITE ::write
#endif

namespace kessor::cli {

OutputBuffer::OutputBuffer(int descriptor) : Descriptor_(descriptor) { Text_.reserve(2 * kBlock); }

bool OutputBuffer::Flush() {
  std::size_t done = 0;
  while (ErrorNumber_ == 0 && done < Text_.size()) {
    const auto wrote = KESSOR_WRITE(Descriptor_, Text_.data() + done, static_cast<unsigned>(Text_.size() - done));
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else {
      ErrorNumber_ = wrote < 0 && errno != 0 ? errno : EIO;
    }
  }
  // After a failure nothing more is kept: the rest could never be written.
  Text_.clear();
  return ErrorNumber_ == 0;
}

}  // namespace kessor::cli
