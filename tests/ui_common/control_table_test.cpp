// SPDX-License-Identifier: MIT
// The window's table holds together: what one row says of another holds.
#include "ui/common/control_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using kessor::Control;
using kessor::ControlKind;
using kessor::kControls;
using kessor::kTabControl;

TEST(ControlTable, NamesAreUniqueAndFound) {
  std::set<std::string_view> names;
  for (const Control& control : kControls) {
    EXPECT_TRUE(names.insert(control.Name).second) << control.Name;
    // Compares addresses: the lookup has to give the row in the table itself, not an equal copy.
    // Other tests rely on this when they tell rows apart by address.
    EXPECT_EQ(kessor::ControlNamed(control.Name), &control);
  }
  EXPECT_EQ(kessor::ControlNamed("Edit7"), nullptr);
  EXPECT_EQ(kessor::ControlNamed(""), nullptr);
}

TEST(ControlTable, TheTabControlComesFirstAndHoldsEveryOtherControl) {
  EXPECT_EQ(kControls.front().Kind, ControlKind::TabControl);
  // The body starts at 0, 0 whatever the position of the tab control, so the bounds of the other
  // controls count from its top left corner.
  const kessor::Rect body{0, 0, kTabControl.Bounds.Width, kTabControl.Bounds.Height};
  for (const Control& control : kControls) {
    if (&control == &kTabControl) continue;
    EXPECT_NE(control.Kind, ControlKind::TabControl) << control.Name;
    EXPECT_TRUE(body.Contains(control.Bounds)) << control.Name;
  }
  EXPECT_EQ(kessor::kLeastClientSize, (kessor::Size{641, 433}));
  EXPECT_LE(kessor::kLeastClientSize.Width, kessor::kWindowOuterSize.Width);
  EXPECT_LE(kessor::kLeastClientSize.Height, kessor::kWindowOuterSize.Height);
}

// Each label names one field and stands to its left, its top 8 pixels below
// the field's top; every field has its label.
TEST(ControlTable, EachLabelStandsLeftOfItsField) {
  // Collects the fields that labels have named. The first loop finds a field named twice, the
  // second one a field that no label names.
  std::set<std::string_view> labelled;
  for (const Control& control : kControls) {
    if (control.Kind != ControlKind::Label) {
      EXPECT_TRUE(control.Buddy.empty()) << control.Name;
      continue;
    }
    const Control* field = kessor::ControlNamed(control.Buddy);
    // An assertion that ends the test, since the lines below read through the pointer.
    ASSERT_NE(field, nullptr) << control.Name;
    EXPECT_EQ(field->Kind, ControlKind::Edit) << control.Name;
    EXPECT_TRUE(labelled.insert(field->Name).second) << field->Name << " has two labels";
    EXPECT_EQ(control.Bounds.Top, field->Bounds.Top + 8) << control.Name;
    EXPECT_LE(control.Bounds.Right(), field->Bounds.Left) << control.Name;
  }
  for (const Control& control : kControls)
    if (control.Kind == ControlKind::Edit) {
      EXPECT_TRUE(labelled.count(control.Name)) << control.Name;
    }
}

// The keyboard reaches the tab control, the fields and the button, each with
// its own place; labels and pictures have none, and only pictures show one.
TEST(ControlTable, TabStopsAndPicturesBelongToTheRightKinds) {
  std::set<int> orders;
  for (const Control& control : kControls) {
    const bool reachable = control.Kind == ControlKind::TabControl || control.Kind == ControlKind::Edit ||
                           control.Kind == ControlKind::Button;
    // Checked in both directions: a reachable control without a tab order fails, and so does a
    // label or picture that has one.
    EXPECT_EQ(control.TabOrder != kessor::kNoTabStop, reachable) << control.Name;
    // The tab control's own order is left out of the comparison, so it may equal that of a control
    // inside it.
    if (reachable && &control != &kTabControl) {
      EXPECT_TRUE(orders.insert(control.TabOrder).second) << control.Name;
    }
    EXPECT_EQ(!control.Picture.empty(), control.Kind == ControlKind::Image) << control.Name;
    // An empty text is required of pictures, `Edit5` and `Edit6` and forbidden to the rest, so a
    // new control without text fails here until it is added to the condition.
    EXPECT_EQ(control.Text.empty(), control.Kind == ControlKind::Image || control.Name == "Edit5" ||
                                        control.Name == "Edit6")
        << control.Name;
  }
}

// `Edit6` has a tab order like every field, so the order alone would not keep it out of the chain.
// The last check makes sure that it is still disabled, which is the reason for its absence from
// the expected names. A control added to the chain or moved within it needs the same change in
// that list.
TEST(FocusChain, RunsFromTheTabControlToTheButtonAndSkipsTheDisabledField) {
  std::vector<std::string_view> names;
  for (const Control* control : kessor::FocusChain()) names.push_back(control->Name);
  const std::vector<std::string_view> expected{"TabControl1", "Edit1", "Edit2", "Edit3",
                                               "Edit4",       "Edit5", "Button1"};
  EXPECT_EQ(names, expected);
  EXPECT_FALSE(kessor::ControlNamed("Edit6")->Enabled);
}

}  // namespace
