// SPDX-License-Identifier: MIT
// The window's control table as JSON, from which the page builds its window.
#pragma once

#include <string>

namespace kessor {

// {"caption":..., "outer":[w,h], "font":..., "fontHeight":..., "controls":
// [{"name", "kind", "bounds":[l,t,w,h], "tabOrder", "text", "enabled",
// "buddy", "picture", "pictureName", and for an input's field or label
// "input":{"key", "unit", "meaning"}}, ...], "focusChain":[names]}.
std::string ControlTableJson();

}  // namespace kessor
