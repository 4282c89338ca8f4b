// The conversions and the calculation agree with a plain second writing of
// them, to the last bit and the last digit, on random inputs.
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "calculation/capacitor.h"
#include "calculation/power_of_ten.h"
#include "calculation/read_number.h"
#include "calculation/show_number.h"
#include "extended_conversions.h"
#include "random_texts.h"
#include "reference_model.h"

namespace kessor {
namespace {

// The reference model computes in long double, taken to be the extended format.
#if KESSOR_LONG_DOUBLE_IS_EXTENDED
using ::kessor::Hex;
std::string Hex(long double x) { return Hex(FromLongDouble(x)); }

TEST(AgainstReference, ReadNumberOnRandomTexts) {
  RandomTexts texts(7);
  int accepted = 0;
  for (int i = 0; i < 60000; ++i) {
    const char mark = i % 2 ? '.' : ',';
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
    const char mark = i % 3 ? '.' : ',';
    ASSERT_EQ(ShowNumber(x, mark), reference::Show(ToLongDouble(x), mark)) << Hex(x);
  }
}

TEST(AgainstReference, CalculateCapacitorOnRandomInputs) {
  RandomTexts texts(11);
  for (int i = 0; i < 30000; ++i) {
    const char mark = i % 2 ? '.' : ',';
    // Keep most inputs readable so that the later steps are reached.
    auto input = [&] {
      std::string t = texts.Next(mark);
      return texts.Pick(0, 4) == 0 || ReadNumber(t, mark).Ok() ? t : std::string("1") + mark + "5";
    };
    const TCapacitorInputs in{input(), input(), input(), input()};
    const TCapacitorOutputs got = CalculateCapacitor(in, mark);
    const reference::Outputs want = reference::Calculate(in.OuterDiameterOfInnerTube, in.InnerDiameterOfOuterTube,
                                                         in.Length, in.DielectricConstant, mark);
    const std::string where = in.OuterDiameterOfInnerTube + " | " + in.InnerDiameterOfOuterTube + " | " + in.Length +
                              " | " + in.DielectricConstant;
    ASSERT_EQ(got.Gap, want.Gap) << where;
    ASSERT_EQ(got.Capacitance, want.Capacitance) << where;
    ASSERT_EQ(got.Failure ? std::string(FailureKindName(got.Failure->Kind)) : "", want.Failure) << where;
  }
}
#else
TEST(AgainstReference, NeedsLongDoubleToBeTheExtendedFormat) {
  GTEST_SKIP() << "long double is not the 80-bit extended format here; the reference model does not apply";
}
#endif

}  // namespace
}  // namespace kessor
