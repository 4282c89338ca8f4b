// Fuzz target: ReadNumber on any bytes, with either decimal mark, under any
// caller's floating-point mode.
//
// Input: one selector byte (mark and mode, see fuzz_support.h), then the text.
// Properties:
//   - the caller's control words and flags are as they were;
//   - a text is accepted exactly when the plain second reading accepts it,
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
#include "plain_reading.h"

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
  if (size == 0) return 0;
  const Selector selector = Select(data[0]);
  // The text is read where libFuzzer put it, so that a read past its end is
  // caught: the buffer ends with the input, with no terminating NUL after it.
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string text(input);

  const Result<Extended> got = UnderCallerMode(*selector.Mode, [&] { return ReadNumber(input, selector.Mark); });
  const std::optional<long double> want = PlainRead(text, selector.Mark);
  const std::string where = Quoted(text) + " with mark '" + selector.Mark + "'";

  if (!got.Ok()) {
    KESSOR_FUZZ_CHECK(got.Failure().Kind == FailureKind::EConvertError,
                      where << " failed as " << FailureKindName(got.Failure().Kind));
    KESSOR_FUZZ_CHECK(got.Failure().Message == "'" + text + "' is not a valid floating point value",
                      where << " gave the message " << Quoted(got.Failure().Message));
    KESSOR_FUZZ_CHECK(!want, where << " was rejected; it reads as " << Hex(*want));
    return 0;
  }
  const long double value = ToLongDouble(got.Value());
  KESSOR_FUZZ_CHECK(want, where << " was accepted as " << Hex(value) << "; it is not a number of the accepted form");
  KESSOR_FUZZ_CHECK(Hex(value) == Hex(*want), where << " read as " << Hex(value) << ", not " << Hex(*want));
  KESSOR_FUZZ_CHECK((ToBits(got.Value()).SignExponent & 0x7FFF) != 0x7FFF, where << " read as " << Hex(value));
  KESSOR_FUZZ_CHECK(std::signbit(value) == HasMinusSign(text), where << " read as " << Hex(value));
  return 0;
}
