// SPDX-License-Identifier: MIT
// The conversions and the calculation agree with a plain second writing of
// them, to the last bit and the last digit, on random inputs.
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "calculation/capacitor.h"
#include "calculation/power_of_ten.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "hex.h"
#include "random_texts.h"
#include "reference_model.h"

namespace kessor {
namespace {

// The random texts come from the helper's own generator, so a seed names the
// same texts with every compiler, standard library and processor: a failure
// reported with its seed is replayed anywhere.
TEST(RandomTexts, ASeedGivesTheSameTextsEverywhere) {
  RandomTexts texts(1);
  EXPECT_EQ(texts.Next("."), ".300704269514264563991146236503184295812889");
  EXPECT_EQ(texts.Next("."), "2860.2135731");
  EXPECT_EQ(texts.Next("."), "e-13840");
  EXPECT_EQ(texts.Next("."), " 033956399.208E5809");
  EXPECT_EQ(texts.Pick(0, 1000000), 541445);
}

// The reference model computes in long double, taken to be the extended format.
#if KESSOR_LONG_DOUBLE_IS_EXTENDED
// Marks of one, two and three bytes in UTF-8: the point, the comma, the middle
// dot, the euro sign.
const std::string_view kMarks[] = {".", ",", "\xC2\xB7", "\xE2\x82\xAC"};

TEST(AgainstReference, ReadNumberOnRandomTexts) {
  RandomTexts texts(7);
  SCOPED_TRACE(texts.Origin());
  int accepted = 0;
  for (int i = 0; i < 60000; ++i) {
    const std::string_view mark = kMarks[static_cast<std::size_t>(i) % std::size(kMarks)];
    const std::string text = texts.Next(mark);
    const Result<Extended> got = ReadNumber(text, mark);
    const std::optional<long double> want = reference::Read(text, mark);
    ASSERT_EQ(got.Ok(), want.has_value()) << '"' << text << '"';
    if (want) {
      ++accepted;
      ASSERT_EQ(Hex(got.Value()), Hex(*want)) << '"' << text << '"';
    }
  }
  EXPECT_GT(accepted, 20000);  // the generator reaches both outcomes
}

// Any bytes may be the mark, including one that is also a blank, a sign, a
// digit, an exponent letter, a NUL or half of a UTF-8 sequence, and marks of
// several bytes that begin or end like another: where it could be read two
// ways, the earlier step of the reading takes it.
TEST(AgainstReference, ReadNumberWithMarksThatMeanSomethingElse) {
  RandomTexts texts(13);
  SCOPED_TRACE(texts.Origin());
  using namespace std::string_view_literals;
  const std::string_view marks[] = {" "sv, "+"sv, "-"sv, "e"sv, "E"sv, "0"sv, "5"sv, "\t"sv, "\0"sv, "\xC2"sv, "%"sv,
                                    "\xC2\xB7"sv, "\xB7"sv, "\xE2\x82\xAC"sv, "\xF0\x9D\x9F\x98"sv, "5\xC2"sv};
  for (int i = 0; i < 40000; ++i) {
    const std::string_view mark = marks[static_cast<std::size_t>(i) % std::size(marks)];
    const std::string text = texts.Next(mark);
    const Result<Extended> got = ReadNumber(text, mark);
    const std::optional<long double> want = reference::Read(text, mark);
    std::string where = '"' + text + "\" with the mark of bytes";
    for (const char byte : mark) where.append(" ").append(std::to_string(static_cast<unsigned char>(byte)));
    ASSERT_EQ(got.Ok(), want.has_value()) << where;
    if (want) {
      ASSERT_EQ(Hex(got.Value()), Hex(*want)) << where;
    }
  }
}

TEST(AgainstReference, ScalePowerOfTenOverTheWholeRange) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 40000; ++i) {
    const Extended x = FromBits({static_cast<std::uint16_t>(1 + random() % 32766), random() | 1ull << 63});
    const std::int64_t p = static_cast<std::int64_t>(random() % 10300) - 5150;
    ASSERT_EQ(Hex(ScalePowerOfTen(x, p)), Hex(reference::Scale(ToLongDouble(x), p))) << Hex(x) << " p=" << p;
  }
}

TEST(AgainstReference, ShowNumberOnRandomBitPatterns) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    // Every exponent, and a bias towards significands near a decimal boundary.
    std::uint64_t significand = random() | 1ull << 63;
    if (i % 4 == 0) significand |= 0x7FFFFFull;
    const auto exponent = static_cast<std::uint16_t>((random() & 0x8000) | random() % 32767);
    // Denormals have no integer bit (the processor never makes the other kind).
    if ((exponent & 0x7FFF) == 0) significand &= ~(1ull << 63);
    const Extended x = FromBits({exponent, significand});
    const std::string_view mark = kMarks[static_cast<std::size_t>(i) % std::size(kMarks)];
    ASSERT_EQ(ShowNumber(x, mark), reference::Show(ToLongDouble(x), mark)) << Hex(x);
  }
}

TEST(AgainstReference, CalculateCapacitorOnRandomInputs) {
  RandomTexts texts(11);
  SCOPED_TRACE(texts.Origin());
  for (int i = 0; i < 30000; ++i) {
    const std::string_view mark = kMarks[static_cast<std::size_t>(i) % std::size(kMarks)];
    // Keep most inputs readable so that the later steps are reached.
    auto input = [&] {
      std::string t = texts.Next(mark);
      return texts.Pick(0, 4) == 0 || ReadNumber(t, mark).Ok() ? t : std::string("1").append(mark).append("5");
    };
    const TCapacitorInputs in{input(), input(), input(), input()};
    const TCapacitorOutputs got = CalculateCapacitor(in, mark);
    const std::vector<reference::Outcome> allowed = reference::Calculate(in, mark);
    const std::string where = in.OuterDiameterOfInnerTube + " | " + in.InnerDiameterOfOuterTube + " | " + in.Length +
                              " | " + in.DielectricConstant;
    const TCapacitorOutputs& want = allowed.front().Outputs;
    if (reference::Match(got, allowed)) continue;
    ASSERT_EQ(got.Gap, want.Gap) << where;
    ASSERT_EQ(got.Capacitance, want.Capacitance) << where;
    ASSERT_EQ(got.Failure ? std::string(FailureKindName(got.Failure->Kind)) : "",
              want.Failure ? std::string(FailureKindName(want.Failure->Kind)) : "")
        << where;
    ASSERT_EQ(got.Failure->Message, want.Failure->Message) << where;
  }
}
#else
TEST(AgainstReference, NeedsLongDoubleToBeTheExtendedFormat) {
  GTEST_SKIP() << "long double is not the 80-bit extended format here; the reference model does not apply";
}
#endif

}  // namespace
}  // namespace kessor
