// SPDX-License-Identifier: MIT
// The window's font: the shared table's family and height, regular.
#pragma once

#include <QFont>

namespace kessor {

struct WindowFont {
  QFont Font;       // at the design resolution
  bool HasTahoma;   // false: a general sans-serif font stands in
};

// Tahoma when the system has it; else the metric-compatible stand-in that
// Debian's Wine fonts ship, loaded from its file for this process only; else
// the system's sans-serif font, which the window may have to shrink so that
// every label still ends left of its field.
WindowFont DesignWindowFont();

}  // namespace kessor
