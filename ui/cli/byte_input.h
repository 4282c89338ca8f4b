// SPDX-License-Identifier: MIT
// Standard input (or any file descriptor) read in large blocks and handed out
// a byte at a time, so that a reader of rows costs a comparison per byte and
// no call.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kessor::cli {

class ByteInput {
 public:
  static constexpr int kEnd = -1;

  // `beforeWaiting`, when given, runs before each read of the descriptor,
  // which may wait for more input: the place to pass on what was made of the
  // input so far.
  using Hook = void (*)(void* context);
  explicit ByteInput(int descriptor, Hook beforeWaiting = nullptr, void* context = nullptr);

  // The next byte (0 to 255), or kEnd at the end of the input or when a read
  // failed (ErrorNumber() tells which).
  int Get() {
    if (Next_ == End_ && !Fill()) return kEnd;
    return static_cast<unsigned char>(*Next_++);
  }
  // The next byte, left to be read again.
  int Peek() {
    if (Next_ == End_ && !Fill()) return kEnd;
    return static_cast<unsigned char>(*Next_);
  }

  // The bytes read and not yet taken; empty when the next Get or Peek reads.
  std::string_view Buffered() const { return {Next_, static_cast<std::size_t>(End_ - Next_)}; }
  // Takes `count` bytes of Buffered().
  void Take(std::size_t count) { Next_ += count; }

  // Skips a UTF-8 byte order mark at the very start of the input.
  void SkipByteOrderMark();

  // errno of a failed read, 0 while none failed.
  int ErrorNumber() const { return ErrorNumber_; }

 private:
  bool Fill();

  int Descriptor_;
  Hook BeforeWaiting_;
  void* Context_;
  std::vector<char> Buffer_;
  const char* Next_ = nullptr;
  const char* End_ = nullptr;
  int ErrorNumber_ = 0;
  bool Ended_ = false;
};

}  // namespace kessor::cli
