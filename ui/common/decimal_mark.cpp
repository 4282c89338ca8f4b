#include "ui/common/decimal_mark.h"

namespace kessor {

std::string DecimalMark = ".";

std::string DecimalMarkFrom(std::string_view decimalSymbol) {
  if (decimalSymbol.size() != 1) return ".";
  const auto mark = static_cast<unsigned char>(decimalSymbol[0]);
  return mark != 0 && mark < 128 ? std::string(decimalSymbol) : ".";
}

void ReadDecimalMark(const DecimalSymbolSource& source) { DecimalMark = DecimalMarkFrom(source.ReadDecimalSymbol()); }

}  // namespace kessor
