#pragma once

// A connection of the tests' own to the virtual display (X11), beside the framework's.
//
// The display runs no window manager, so the atoms that a window manager makes do not exist
// there. The framework names some of them (WM_PROTOCOLS, WM_STATE) on every window it opens;
// without them the display rejects the requests and Xlib ends the program. connect() makes them,
// before the framework connects, and the connection stays open while the tests run (a display
// that loses its last client forgets its atoms).
//
// The connection also moves the display's pointer, as a user's mouse moves it: the display then
// sends the framework's windows their motion, entry and exit events.
namespace virtualdisplay
{
// Does nothing without a display.
void connect();
void disconnect();

// Moves the pointer to a point of the screen; true once the display has it there.
bool movePointer(int x, int y);

// The framework reads the display's events only when new ones arrive on its connection; any of
// its own round trips to the display (it asks where the pointer is, for one) may have taken the
// pointer's events in without handing them on. A harmless event sent to one of its windows
// (the window's native handle) makes it read them.
void nudge(void* windowHandle);
} // namespace virtualdisplay
