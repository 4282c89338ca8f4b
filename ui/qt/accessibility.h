// SPDX-License-Identifier: MIT
// What assistive technology sees of the window: the main window as a window,
// the tab strip as a list of its tabs that also holds the controls standing
// on it, and the error box as an alert.
#pragma once

namespace kessor {

// Registers the accessibility interfaces of TForm1, TTabControl and TErrorBox with the
// toolkit. Once is enough; later calls do nothing.
void InstallAccessibility();

}  // namespace kessor
