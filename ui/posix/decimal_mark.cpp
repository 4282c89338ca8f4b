#include "ui/posix/decimal_mark.h"

#include <clocale>
#include <locale.h>  // NOLINT(modernize-deprecated-headers): uselocale and LC_GLOBAL_LOCALE are POSIX, declared here only

namespace kessor {

std::string PosixDecimalSymbol::ReadDecimalSymbol() const {
  uselocale(LC_GLOBAL_LOCALE);
  std::string symbol;
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr) symbol = point;
  }
  std::setlocale(LC_NUMERIC, "C");
  return symbol;
}

}  // namespace kessor
