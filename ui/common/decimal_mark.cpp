// SPDX-License-Identifier: MIT
#include "ui/common/decimal_mark.h"

namespace kessor {
namespace {

// The length of the UTF-8 sequence that starts with `lead`; 0: not a lead.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether `text` is exactly one character, well-formed in UTF-8 and not NUL
// (no overlong form, no surrogate, nothing above U+10FFFF).
bool IsOneCharacter(std::string_view text) {
  if (text.empty() || text[0] == '\0') return false;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const std::size_t length = SequenceLength(byte(0));
  if (length == 0 || text.size() != length) return false;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return false;
  if (length == 3 && byte(0) == 0xE0 && byte(1) < 0xA0) return false;  // overlong
  if (length == 3 && byte(0) == 0xED && byte(1) >= 0xA0) return false;  // a surrogate
  if (length == 4 && byte(0) == 0xF0 && byte(1) < 0x90) return false;  // overlong
  if (length == 4 && byte(0) == 0xF4 && byte(1) >= 0x90) return false;  // past U+10FFFF
  return true;
}

}  // namespace

std::string DecimalMark = ".";

std::string DecimalMarkFrom(std::string_view decimalSymbol) {
  return IsOneCharacter(decimalSymbol) ? std::string(decimalSymbol) : ".";
}

void ReadDecimalMark(const DecimalSymbolSource& source) { DecimalMark = DecimalMarkFrom(source.ReadDecimalSymbol()); }

}  // namespace kessor
