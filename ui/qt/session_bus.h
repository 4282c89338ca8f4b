// The session bus, through which assistive technology reaches the window:
// connected on a thread of its own while the window is being built.
#pragma once

namespace kessor {

// Starts connecting to the session bus, once per process, when the window
// system is X11, where the toolkit's accessibility connects to it when the
// first window is shown. With no bus address set, connecting means starting a
// helper process to find or launch the bus, some milliseconds that would
// otherwise be spent waiting just before the first paint. The toolkit then
// finds the connection made, or waits for this one to finish; it never makes
// a second. Needs the application object.
void StartSessionBusConnection();

// Waits until the connection started above, if any, has been made or has
// failed. Called before the application object goes.
void AwaitSessionBusConnection();

}  // namespace kessor
