/*
 * Keeps one X server connection for editor tests in file-level state. connect opens it once,
 * movePointer warps the pointer and verifies where it landed, nudge writes a counter property onto
 * a window, and disconnect closes the connection. While no display is open, every call but connect
 * does nothing or returns false.
 */
#include "VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <initializer_list>

namespace virtualdisplay
{
namespace
{
Display* display = nullptr;
Atom nudgeAtom = None;
long nudges = 0;
} // namespace

void connect()
{
    if (display != nullptr)
        return;
    // A null name opens the display named by the DISPLAY environment variable; on failure the
    // module stays disconnected.
    display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    for (const char* name :
         {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_STATE", "WM_CHANGE_STATE"})
        XInternAtom(display, name, False);
    nudgeAtom = XInternAtom(display, "_TARVIK_TEST_NUDGE", False);
    // Waits until the server has handled every request above.
    XSync(display, False);
}

void disconnect()
{
    if (display != nullptr)
        XCloseDisplay(display);
    // Reset, so a later connect opens a new connection.
    display = nullptr;
}

bool movePointer(int x, int y)
{
    if (display == nullptr)
        return false;
    const auto root = DefaultRootWindow(display);
    XWarpPointer(display, None, root, 0, 0, 0, 0, x, y);
    Window rootReturn = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    // True only if the query succeeds and the pointer sits exactly at the target, so a position
    // the server clamps reports false.
    return XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &mask) &&
           rootX == x && rootY == y;
}

void nudge(void* windowHandle)
{
    if (display == nullptr || windowHandle == nullptr)
        return;
    ++nudges;
    // The counter is a long because Xlib takes format-32 data as longs; each call replaces the
    // property with the next count.
    XChangeProperty(display, static_cast<Window>(reinterpret_cast<unsigned long>(windowHandle)), nudgeAtom,
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&nudges), 1);
    XFlush(display);
}
} // namespace virtualdisplay
