// SPDX-License-Identifier: MIT
// What assistive technology sees of the window: the main window as a window,
// and the tab strip as a list of its tabs that also holds the controls
// standing on it.
#pragma once

namespace kessor {

// Registers the accessibility interfaces of TForm1 and TTabControl with the
// toolkit. Once is enough; later calls do nothing.
void InstallAccessibility();

}  // namespace kessor
