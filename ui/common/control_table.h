// SPDX-License-Identifier: MIT
// The main window as a table: its caption, size and font, and every control
// with its kind, place, size, text, tab order and state. Both window programs
// build or check their window from this one table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "ui/common/geometry.h"
#include "ui/common/inputs.h"

namespace kessor {

inline constexpr std::string_view kWindowCaption = "Kessor Electrode Capacitance Calculator V 0.1";
// The window's outer size, frame included; it is never scaled.
inline constexpr Size kWindowOuterSize{657, 478};
// Every control uses this font, the tab's caption included: regular, in the
// text colour of windows, the default character set.
inline constexpr std::string_view kFontFamily = "Tahoma";
inline constexpr int kFontPixelHeight = 11;

enum class ControlKind { TabControl, Label, Edit, Image, Button };

// Marks a control that the keyboard never reaches: labels and pictures.
inline constexpr int kNoTabStop = -1;

struct Control {
  std::string_view Name;
  ControlKind Kind;
  // The tab control's bounds are in the window's client area; every other
  // control sits on the tab control, and its bounds are relative to it. A
  // label's size is what its caption measures in the window font.
  Rect Bounds;
  // Among the controls of the same parent: the tab control is alone on the
  // window, every other control is on the tab control.
  int TabOrder;
  // The tab's caption, a label's caption (leading blanks included), a
  // field's default text or the button's caption; empty for the pictures.
  // The inputs' labels and fields take theirs from ui/common/inputs.h.
  std::string_view Text;
  bool Enabled;
  // For a label, the field it names, which stands to its right.
  std::string_view Buddy;
  // For a picture box, the file in ui/pictures/ that it shows, and the name
  // that assistive technology gives it: what the picture shows (UTF-8).
  std::string_view Picture;
  std::string_view PictureName;
};

// In the order in which the window creates them, the tab control first.
inline constexpr std::array<Control, 16> kControls{{
    {"TabControl1", ControlKind::TabControl, {8, 24, 633, 409}, 0, "Cylindrical Capacitor", true, {}, {}, {}},
    {"Label1", ControlKind::Label, {456, 56, 57, 13}, kNoTabStop, InputOf("Label1")->Caption, true, "Edit1", {}, {}},
    {"Label2", ControlKind::Label, {456, 96, 56, 13}, kNoTabStop, InputOf("Label2")->Caption, true, "Edit2", {}, {}},
    {"Label3", ControlKind::Label, {440, 136, 72, 13}, kNoTabStop, InputOf("Label3")->Caption, true, "Edit3", {}, {}},
    {"Label4", ControlKind::Label, {360, 176, 152, 13}, kNoTabStop, InputOf("Label4")->Caption, true, "Edit4", {}, {}},
    {"Image1", ControlKind::Image, {392, 240, 185, 73}, kNoTabStop, {}, true, {}, "formula.bmp",
     "C = Q/V = 2\u03C0\u03B5\u2080L / ln(b/a)"},
    {"Label5", ControlKind::Label, {408, 336, 97, 13}, kNoTabStop, "Capacitance in pF:=", true, "Edit5", {}, {}},
    {"Image2", ControlKind::Image, {16, 32, 209, 361}, kNoTabStop, {}, true, {}, "tubes.bmp",
     "Two concentric tubes with their ID, OD, gap and length L"},
    {"Label6", ControlKind::Label, {448, 216, 64, 13}, kNoTabStop, " Gap in mm:=", true, "Edit6", {}, {}},
    {"Edit1", ControlKind::Edit, {520, 48, 57, 21}, 0, InputOf("Edit1")->DefaultText, true, {}, {}, {}},
    {"Edit2", ControlKind::Edit, {520, 88, 57, 21}, 1, InputOf("Edit2")->DefaultText, true, {}, {}, {}},
    {"Edit3", ControlKind::Edit, {520, 128, 57, 21}, 2, InputOf("Edit3")->DefaultText, true, {}, {}, {}},
    {"Edit4", ControlKind::Edit, {520, 168, 57, 21}, 3, InputOf("Edit4")->DefaultText, true, {}, {}, {}},
    {"Edit5", ControlKind::Edit, {512, 328, 65, 21}, 4, {}, true, {}, {}, {}},
    {"Button1", ControlKind::Button, {464, 360, 113, 33}, 5, "Calculate", true, {}, {}, {}},
    {"Edit6", ControlKind::Edit, {520, 208, 57, 21}, 6, {}, false, {}, {}, {}},
}};

inline constexpr const Control& kTabControl = kControls[0];

// The control of that name, or nullptr.
constexpr const Control* ControlNamed(std::string_view name) {
  for (const Control& control : kControls)
    if (control.Name == name) return &control;
  return nullptr;
}

// Every input has its field, an edit, and its label, which names that field.
constexpr bool EveryInputHasItsControls() {
  for (const Input& input : kInputs) {
    const Control* field = ControlNamed(input.Field);
    const Control* label = ControlNamed(input.Label);
    if (!field || field->Kind != ControlKind::Edit || !label || label->Buddy != input.Field) return false;
  }
  return true;
}
static_assert(EveryInputHasItsControls());

// The least client area that shows all of the tab control: narrower or lower
// than this, the window shows scroll bars.
inline constexpr Size kLeastClientSize{kTabControl.Bounds.Right(), kTabControl.Bounds.Bottom()};

// How many controls Tab and Shift+Tab run through: the enabled ones with a
// tab stop.
constexpr std::size_t FocusChainLength() {
  std::size_t n = 0;
  for (const Control& control : kControls)
    if (control.TabOrder != kNoTabStop && control.Enabled) ++n;
  return n;
}

// The controls in the order in which Tab moves the focus from the tab
// control on; disabled ones are skipped.
constexpr std::array<const Control*, FocusChainLength()> FocusChain() {
  std::array<const Control*, FocusChainLength()> chain{};
  std::size_t n = 0;
  chain[n++] = &kTabControl;
  // The tab control's children follow it, in their own tab order.
  for (int order = 0; order < static_cast<int>(kControls.size()); ++order)
    for (const Control& control : kControls)
      if (&control != &kTabControl && control.TabOrder == order && control.Enabled) chain[n++] = &control;
  return chain;
}

}  // namespace kessor
