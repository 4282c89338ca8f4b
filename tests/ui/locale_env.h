// SPDX-License-Identifier: MIT
// Switching the process's POSIX locale variables for a test, and back.
#pragma once

#include <QByteArray>
#include <clocale>
#include <locale.h>

namespace kessor_test {

// The locale whose decimal mark is a comma; scripts/install-deps generates it.
inline constexpr const char* CommaLocale = "de_DE.UTF-8";

inline bool LocaleIsInstalled(const char* name) {
  locale_t l = newlocale(LC_NUMERIC_MASK, name, locale_t(0));
  if (l == locale_t(0)) return false;
  freelocale(l);
  return true;
}

// Sets LC_ALL, LC_NUMERIC and LANG as given (nullptr: unset) and puts the
// previous values back when it goes.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* all, const char* numeric, const char* lang) {
    Set("LC_ALL", all);
    Set("LC_NUMERIC", numeric);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    Restore("LC_ALL", all_);
    Restore("LC_NUMERIC", numeric_);
    Restore("LANG", lang_);
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

 private:
  struct Saved {
    bool Set = false;
    QByteArray Value;
  };
  void Set(const char* name, const char* value) {
    Saved& saved = QByteArray(name) == "LC_ALL" ? all_ : QByteArray(name) == "LC_NUMERIC" ? numeric_ : lang_;
    saved.Set = qEnvironmentVariableIsSet(name);
    saved.Value = qgetenv(name);
    if (value != nullptr)
      qputenv(name, value);
    else
      qunsetenv(name);
  }
  static void Restore(const char* name, const Saved& saved) {
    if (saved.Set)
      qputenv(name, saved.Value);
    else
      qunsetenv(name);
  }
  Saved all_, numeric_, lang_;
};

}  // namespace kessor_test
