/*
 * Borrows the user's numeric locale just long enough to read its mark; '.' stands if setlocale
 * fails.
 */
#include "ui/qt/decimal_mark.h"

#include <clocale>
#include <locale.h>

namespace kessor {

char DecimalMark = '.';

void ReadDecimalMark() {
  uselocale(LC_GLOBAL_LOCALE);
  char mark = '.';
  if (std::setlocale(LC_NUMERIC, "") != nullptr) mark = DecimalMarkFrom(std::localeconv()->decimal_point);
  std::setlocale(LC_NUMERIC, "C");
  DecimalMark = mark;
}

}  // namespace kessor
