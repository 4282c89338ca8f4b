#include "ui/qt/decimal_mark.h"

#include <clocale>
#include <cstring>
#include <locale.h>  // NOLINT(modernize-deprecated-headers): uselocale and LC_GLOBAL_LOCALE are POSIX, declared here only

namespace kessor {

char DecimalMark = '.';

char DecimalMarkFrom(const char* decimalSymbol) {
  if (decimalSymbol == nullptr || std::strlen(decimalSymbol) != 1) return '.';
  const unsigned char mark = static_cast<unsigned char>(decimalSymbol[0]);
  return mark < 128 ? static_cast<char>(mark) : '.';
}

void ReadDecimalMark() {
  uselocale(LC_GLOBAL_LOCALE);
  char mark = '.';
  if (std::setlocale(LC_NUMERIC, "") != nullptr) mark = DecimalMarkFrom(std::localeconv()->decimal_point);
  std::setlocale(LC_NUMERIC, "C");
  DecimalMark = mark;
}

}  // namespace kessor
