// SPDX-License-Identifier: MIT
// Fuzz target: ReadNumber on any bytes, with any bytes as the decimal mark,
// under any caller's floating-point mode.
//
// Input: the selector (mode and mark, see fuzz_support.h), then the
// text. Properties:
//   - the caller's control words, flags and x87 stack are as they were;
//   - a text is accepted exactly when the reference model reads it,
//     and then with the same 80-bit value, finite, negative exactly when the
//     text has a minus sign (so "-0" is a negative zero);
//   - a rejected text fails with EConvertError and the message
//     "'<text>' is not a valid floating point value", the text unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calculation/read_number.h"
#include "fuzz_support.h"
#include "reference_model.h"

namespace kessor::fuzz {
namespace {

// Whether the accepted form begins, after its blanks, with a minus sign.
bool HasMinusSign(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first != std::string::npos && text[first] == '-';
}

}  // namespace
}  // namespace kessor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kessor;
  using namespace kessor::fuzz;
  const std::optional<Selector> selected = Select(data, size);
  if (!selected) return 0;
  const Selector selector = *selected;
  // The text is read where libFuzzer put it, so that a read past its end is
  // caught: the buffer ends with the input, with no terminating NUL after it.
  const std::string_view input(reinterpret_cast<const char*>(data) + selector.Size, size - selector.Size);
  const std::string text(input);

  const Result<Extended> got = UnderCallerMode(*selector.Mode, [&] { return ReadNumber(input, selector.Mark); });
  const std::optional<long double> want = reference::Read(text, selector.Mark);
  const std::string where = Quoted(text) + " with mark " + MarkName(selector.Mark);

  if (!got.Ok()) {
    KESSOR_FUZZ_CHECK(got.Failure().Kind == FailureKind::EConvertError,
                      where << " failed as " << FailureKindName(got.Failure().Kind));
    KESSOR_FUZZ_CHECK(got.Failure().Message == "'" + text + "' is not a valid floating point value",
                      where << " gave the message " << Quoted(got.Failure().Message));
    KESSOR_FUZZ_CHECK(!want, where << " was rejected; it reads as " << Hex(*want));
    return 0;
  }
  const std::string value = Hex(got.Value());
  KESSOR_FUZZ_CHECK(want, where << " was accepted as " << value << "; it is not a number of the accepted form");
  KESSOR_FUZZ_CHECK(value == Hex(*want), where << " read as " << value << ", not " << Hex(*want));
  const long double read = ToLongDouble(got.Value());
  KESSOR_FUZZ_CHECK(std::isfinite(read), where << " read as " << value);
  KESSOR_FUZZ_CHECK(std::signbit(read) == HasMinusSign(text), where << " read as " << value);
  return 0;
}
