/*
 * Drives the X pointer for tests. Functions resolves Xlib and XTEST entry points at run time, and
 * the constructor opens the default display only when every one of them was found. click and
 * popupWindows then talk to that display. A null display, after a failed load or open, turns both
 * into no-ops that send nothing and list nothing.
 */
#include "ScreenPointer.h"

#include <X11/Xlib.h>

#include <chrono>
#include <dlfcn.h>
#include <thread>

struct ScreenPointer::Functions
{
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    Status (*queryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    Status (*getWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    int (*free)(void*) = nullptr;
    int (*fakeMotion)(Display*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton)(Display*, unsigned int, Bool, unsigned long) = nullptr;

    // Casts the symbol to the exact pointer type of the field; false when the library lacks it.
    template <typename Function> static bool find(void* library, const char* name, Function& function)
    {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }

    bool load()
    {
        void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        void* xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
        // Short-circuits at the first missing library or symbol, leaving later pointers null; the
        // library handles stay open, as nothing closes them.
        return xlib != nullptr && xtest != nullptr && find(xlib, "XOpenDisplay", openDisplay) &&
               find(xlib, "XCloseDisplay", closeDisplay) && find(xlib, "XSync", sync) &&
               find(xlib, "XQueryTree", queryTree) &&
               find(xlib, "XGetWindowAttributes", getWindowAttributes) && find(xlib, "XFree", free) &&
               find(xtest, "XTestFakeMotionEvent", fakeMotion) &&
               find(xtest, "XTestFakeButtonEvent", fakeButton);
    }
};

ScreenPointer::ScreenPointer() : x(std::make_unique<Functions>())
{
    // The display is opened only after load succeeded, so a non-null display means every pointer
    // is set.
    if (x->load())
        display = x->openDisplay(nullptr);
}

ScreenPointer::~ScreenPointer()
{
    if (display != nullptr)
        x->closeDisplay(static_cast<Display*>(display));
}

bool ScreenPointer::isReady() const
{
    return display != nullptr;
}

void ScreenPointer::click(int pointX, int pointY)
{
    if (display == nullptr)
        return;
    auto* d = static_cast<Display*>(display);
    // A screen of -1 means the pointer's current screen, and CurrentTime sends the event without
    // delay.
    x->fakeMotion(d, -1, pointX, pointY, CurrentTime);
    // XSync flushes and waits for the server, so the motion is handled before the pause starts.
    x->sync(d, False);
    // The pointer rests a moment before the press, as a hand's does: menus follow it on a timer.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    x->fakeButton(d, Button1, True, CurrentTime);
    x->sync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    x->fakeButton(d, Button1, False, CurrentTime);
    x->sync(d, False);
}

std::vector<ScreenPointer::Area> ScreenPointer::popupWindows() const
{
    std::vector<Area> found;
    if (display == nullptr)
        return found;
    auto* d = static_cast<Display*>(display);

    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Only the root's direct children are looked at, so their positions are screen coordinates.
    if (x->queryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0)
        return found;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes{};
        // A zero status from XGetWindowAttributes skips the window.
        if (x->getWindowAttributes(d, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            attributes.override_redirect)
            found.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
    }
    // Xlib allocates the child list, and it must go back through XFree.
    if (children != nullptr)
        x->free(children);
    return found;
}
