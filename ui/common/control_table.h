// The main window's controls as both windows build them: names, kinds,
// positions, sizes, captions, tab order and default texts, and the window's
// own caption, size and font. Toolkit-free; the Qt and the Win32 window are
// built from it and their tests hold them to it.
#pragma once

#include <array>
#include <string_view>

namespace kessor {

enum class TControlKind { TabControl, Label, Image, Edit, Button };

struct TControlDescription {
  std::string_view Name;
  TControlKind Kind;
  int Left, Top, Width, Height;  // pixels at the design resolution; all but
                                 // the tab control's relative to the tab control
  int TabOrder;                  // among its siblings; -1: never focused from the keyboard
  std::string_view Text;         // caption or default text, UTF-8
  bool Enabled;
};

inline constexpr std::string_view FormCaption = "Kessor Electrode Capacitance Calculator V 0.1";
inline constexpr int FormWidth = 657;   // frame included; never scaled
inline constexpr int FormHeight = 478;
inline constexpr std::string_view FormFontName = "Tahoma";
inline constexpr int FormFontPixelHeight = 11;

// In the order in which the window creates them, the tab control first.
inline constexpr std::array<TControlDescription, 16> FormControls{{
    {"TabControl1", TControlKind::TabControl, 8, 24, 633, 409, 0, "Cylindrical Capacitor", true},
    {"Label1", TControlKind::Label, 456, 56, 57, 13, -1, "OD in mm:=", true},
    {"Label2", TControlKind::Label, 456, 96, 56, 13, -1, " ID in mm:=", true},
    {"Label3", TControlKind::Label, 440, 136, 72, 13, -1, "length in mm:=", true},
    {"Label4", TControlKind::Label, 360, 176, 152, 13, -1, "  Dielectrical constant in pF/m:=", true},
    {"Image1", TControlKind::Image, 392, 240, 185, 73, -1, "formula", true},
    {"Label5", TControlKind::Label, 408, 336, 97, 13, -1, "Capacitance in pF:=", true},
    {"Image2", TControlKind::Image, 16, 32, 209, 361, -1, "tubes", true},
    {"Label6", TControlKind::Label, 448, 216, 64, 13, -1, " Gap in mm:=", true},
    {"Edit1", TControlKind::Edit, 520, 48, 57, 21, 0, "12.7", true},
    {"Edit2", TControlKind::Edit, 520, 88, 57, 21, 1, "17.272", true},
    {"Edit3", TControlKind::Edit, 520, 128, 57, 21, 2, "100", true},
    {"Edit4", TControlKind::Edit, 520, 168, 57, 21, 3, "80.1", true},
    {"Edit5", TControlKind::Edit, 512, 328, 65, 21, 4, "", true},
    {"Button1", TControlKind::Button, 464, 360, 113, 33, 5, "Calculate", true},
    {"Edit6", TControlKind::Edit, 520, 208, 57, 21, 6, "", false},
}};

// The control of that name; the table holds every name the windows use.
constexpr const TControlDescription& FormControl(std::string_view name) {
  for (const TControlDescription& control : FormControls)
    if (control.Name == name) return control;
  return FormControls[0];
}

}  // namespace kessor
