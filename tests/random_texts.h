// Test helper: random texts shaped like numbers, with the faults people type.
#pragma once

#include <random>
#include <string>

namespace kessor {

class RandomTexts {
 public:
  explicit RandomTexts(unsigned seed) : random_(seed) {}

  // Mostly well-formed numbers across the whole range, some with a fault:
  // tabs, doubled signs or marks, stray letters, exponents of any length.
  std::string Next(char mark) {
    std::string t;
    Maybe(0.2, [&] { t.append(static_cast<std::size_t>(Pick(1, 3)), ' '); });
    Maybe(0.3, [&] { t += Choose("+-"); });
    Maybe(0.85, [&] { t += Digits(Pick(0, 3) == 0 ? Pick(15, 60) : Pick(1, 12)); });
    Maybe(0.6, [&] {
      t += mark;
      Maybe(0.85, [&] { t += Digits(Pick(0, 3) == 0 ? Pick(15, 60) : Pick(1, 12)); });
    });
    Maybe(0.5, [&] {
      t += Choose("Ee");
      Maybe(0.6, [&] { t += Choose("+-"); });
      Maybe(0.9, [&] { t += Digits(Pick(1, 5)); });
    });
    Maybe(0.2, [&] { t.append(static_cast<std::size_t>(Pick(1, 3)), ' '); });
    Maybe(0.08, [&] {
      const auto at = static_cast<std::size_t>(Pick(0, static_cast<int>(t.size())));
      t.insert(at, 1, Choose("\t,.+-eE x0%\xC2"));
    });
    return t;
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  template <typename F>
  void Maybe(double p, F f) {
    if (std::bernoulli_distribution(p)(random_)) f();
  }
  char Choose(const char* from) { return from[Pick(0, static_cast<int>(std::char_traits<char>::length(from)) - 1)]; }
  std::string Digits(int n) {
    std::string d;
    for (int i = 0; i < n; ++i) d += static_cast<char>('0' + Pick(0, 9));
    return d;
  }

  std::mt19937 random_;
};

}  // namespace kessor
