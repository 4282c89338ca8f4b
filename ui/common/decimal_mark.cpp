#include "ui/common/decimal_mark.h"

namespace kessor {

char DecimalMark = '.';

char DecimalMarkFrom(std::string_view decimalSymbol) {
  if (decimalSymbol.size() != 1) return '.';
  const auto mark = static_cast<unsigned char>(decimalSymbol[0]);
  return mark != 0 && mark < 128 ? decimalSymbol[0] : '.';
}

void ReadDecimalMark(const DecimalSymbolSource& source) { DecimalMark = DecimalMarkFrom(source.ReadDecimalSymbol()); }

}  // namespace kessor
