// SPDX-License-Identifier: MIT
// Test helper: random texts shaped like numbers, with the faults people type.
//
// The draws come from a generator and a mapping of this file's own (a
// 64-bit SplitMix sequence, a choice among n by the remainder),
// never from the standard library's distributions, whose output differs from
// one library to the next: a seed gives the same texts on every platform, so
// a failure reported with its seed can be replayed anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kessor {

class RandomTexts {
 public:
  explicit RandomTexts(std::uint64_t seed) : seed_(seed), state_(seed) {}

  std::uint64_t Seed() const { return seed_; }

  // For a failure report: "random texts from seed N".
  std::string Origin() const { return "random texts from seed " + std::to_string(seed_); }

  // Mostly well-formed numbers across the whole range, some with a fault:
  // tabs, doubled signs or marks, stray letters, exponents of any length.
  std::string Next(std::string_view mark) {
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

  // A whole number from low to high, both included.
  int Pick(int low, int high) {
    const auto n = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(Draw() % n);
  }

 private:
  // SplitMix64: a Weyl sequence through a fixed mixing function.
  std::uint64_t Draw() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // True with probability p: the top 53 bits as a fraction of one.
  template <typename F>
  void Maybe(double p, F f) {
    if (static_cast<double>(Draw() >> 11) * 0x1p-53 < p) f();
  }
  char Choose(const char* from) { return from[Pick(0, static_cast<int>(std::char_traits<char>::length(from)) - 1)]; }
  std::string Digits(int n) {
    std::string d;
    for (int i = 0; i < n; ++i) d += static_cast<char>('0' + Pick(0, 9));
    return d;
  }

  std::uint64_t seed_;
  std::uint64_t state_;
};

}  // namespace kessor
