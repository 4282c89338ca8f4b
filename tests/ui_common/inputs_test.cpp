// SPDX-License-Identifier: MIT
// The inputs as the program shows and takes them. This is the one place
// where the tests write the default texts out: a changed default, caption,
// command-line name or case key fails here.
#include "ui/common/inputs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string_view>

#include "ui/common/control_table.h"

namespace {

using kessor::Input;
using kessor::kInputs;

struct Expected {
  std::string_view Field, Label, Caption, DefaultText, Argument, Key, Unit;
};

// In the order of the command line.
constexpr Expected kExpected[] = {
    {"Edit1", "Label1", "OD in mm:=", "12.7", "OD", "od", "mm"},
    {"Edit2", "Label2", " ID in mm:=", "17.272", "ID", "id", "mm"},
    {"Edit3", "Label3", "length in mm:=", "100", "LENGTH", "length", "mm"},
    {"Edit4", "Label4", "  Dielectrical constant in pF/m:=", "80.1", "DIELECTRIC", "eps", "pF/m"},
};

TEST(Inputs, EachIsDescribedAsTheProgramShowsIt) {
  ASSERT_EQ(kInputs.size(), std::size(kExpected));
  for (std::size_t i = 0; i < kInputs.size(); ++i) {
    const Input& got = kInputs[i];
    const Expected& want = kExpected[i];
    SCOPED_TRACE(want.Field);
    EXPECT_EQ(got.Field, want.Field);
    EXPECT_EQ(got.Label, want.Label);
    EXPECT_EQ(got.Caption, want.Caption);
    EXPECT_EQ(got.DefaultText, want.DefaultText);
    EXPECT_EQ(got.Argument, want.Argument);
    EXPECT_EQ(got.Key, want.Key);
    EXPECT_EQ(got.Unit, want.Unit);
    EXPECT_FALSE(got.Meaning.empty());
  }
}

// Each input fills its own member: swapped members would calculate with
// the length as a diameter.
TEST(Inputs, TheDefaultsFillTheirOwnMembers) {
  const kessor::TCapacitorInputs inputs = kessor::DefaultInputs();
  EXPECT_EQ(inputs.OuterDiameterOfInnerTube, "12.7");
  EXPECT_EQ(inputs.InnerDiameterOfOuterTube, "17.272");
  EXPECT_EQ(inputs.Length, "100");
  EXPECT_EQ(inputs.DielectricConstant, "80.1");
}

// The window shows what the description says, and the keyboard walks the
// fields in the order of the command line.
TEST(Inputs, TheWindowShowsThemInTheirOrder) {
  int lastTabOrder = -1;
  for (const Input& input : kInputs) {
    const kessor::Control* field = kessor::ControlNamed(input.Field);
    const kessor::Control* label = kessor::ControlNamed(input.Label);
    ASSERT_NE(field, nullptr) << input.Field;
    ASSERT_NE(label, nullptr) << input.Label;
    EXPECT_EQ(field->Text, input.DefaultText);
    EXPECT_EQ(label->Text, input.Caption);
    EXPECT_EQ(label->Buddy, input.Field);
    EXPECT_GT(field->TabOrder, lastTabOrder) << input.Field;
    lastTabOrder = field->TabOrder;
    EXPECT_EQ(kessor::InputOf(input.Field), &input);
    EXPECT_EQ(kessor::InputOf(input.Label), &input);
  }
  EXPECT_EQ(kessor::InputOf("Edit5"), nullptr);
  EXPECT_EQ(kessor::InputOf("Button1"), nullptr);
}

}  // namespace
