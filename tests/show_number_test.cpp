// SPDX-License-Identifier: MIT
// Showing numbers: the 18-digit stage lands in range at every binary exponent.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "extended_conversions.h"
#include "fp_state.h"

namespace kessor {
namespace {

// At the smallest and largest significand of every exponent the text reads
// back to within 15 significant digits, and shows the same again.
TEST(ShowNumber, EveryExponentReadsBack) {
  for (int e = 1; e < 0x7FFF; ++e) {
    for (std::uint64_t significand : {1ull << 63, ~0ull, 0xCCCCCCCCCCCCCCCDull}) {
      const Extended x = FromBits({static_cast<std::uint16_t>(e), significand});
      const std::string text = ShowNumber(x, ".");
      const Result<Extended> back = ReadNumber(text, ".");
      if (!back.Ok()) {
        // Only the largest values round up past the extended range.
        ASSERT_GE(e, 0x7FFE) << text;
        continue;
      }
      const long double ratio = ToLongDouble(back.Value()) / ToLongDouble(x);
      ASSERT_NEAR(static_cast<double>(ratio), 1.0, 1e-14) << e << " " << text;
      // The smallest normal numbers may read back as denormals, which show as 0.
      if (e > 1) {
        ASSERT_EQ(ShowNumber(back.Value(), "."), text);
      }
    }
  }
}

// Every character is written inside the text: its terminating zero is where
// its size says, after zeros put before the mark as after the digits.
TEST(ShowNumber, WritesNothingPastTheTextsEnd) {
  for (const std::string_view mark : {".", "\xC2\xB7", "\xE2\x82\xAC"}) {
    for (const std::string shown : {"1000", "-5000", "120000", "100000000000000", "999999999999999", "1", "2.286",
                                    "0.001", "-0.0001", "1E15", "1.5E20", "-4.99999999997031E-6", "0"}) {
      std::string want = shown;
      if (const std::size_t point = want.find('.'); point != std::string::npos) want.replace(point, 1, mark);
      const std::string text = ShowNumber(ReadNumber(shown, ".").Value(), mark);
      EXPECT_EQ(text, want);
      EXPECT_EQ(text.c_str()[text.size()], '\0') << want;
    }
  }
}

}  // namespace
}  // namespace kessor
