// SPDX-License-Identifier: MIT
#include "ui/cli/byte_input.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#define KESSOR_READ _read
#else
#include <unistd.h>
#define KESSOR_READ ::read
#endif

namespace kessor::cli {

ByteInput::ByteInput(int descriptor, Hook beforeWaiting, void* context)
    : Descriptor_(descriptor), BeforeWaiting_(beforeWaiting), Context_(context), Buffer_(std::size_t{1} << 16) {}

bool ByteInput::Fill() {
  if (Ended_) return false;
  if (BeforeWaiting_ != nullptr) BeforeWaiting_(Context_);
  for (;;) {
    const auto got = KESSOR_READ(Descriptor_, Buffer_.data(), static_cast<unsigned>(Buffer_.size()));
    if (got > 0) {
      Next_ = Buffer_.data();
      End_ = Next_ + got;
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ErrorNumber_ = errno != 0 ? errno : EIO;
    Ended_ = true;
    return false;
  }
}

void ByteInput::SkipByteOrderMark() {
  static constexpr unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
  // Only before anything was taken. A read may deliver fewer than three
  // bytes: more are read behind them until the mark can be told apart.
  if (Next_ != nullptr || Peek() != kMark[0]) return;
  while (End_ - Next_ < 3) {
    const auto filled = static_cast<std::size_t>(End_ - Buffer_.data());
    const auto got = KESSOR_READ(Descriptor_, Buffer_.data() + filled, static_cast<unsigned>(Buffer_.size() - filled));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the end, or a failure the next Fill will meet again
    End_ += got;
  }
  if (End_ - Next_ >= 3 && static_cast<unsigned char>(Next_[1]) == kMark[1] &&
      static_cast<unsigned char>(Next_[2]) == kMark[2])
    Next_ += 3;
}

}  // namespace kessor::cli
