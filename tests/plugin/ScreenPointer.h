#pragma once

#include <memory>
#include <vector>

// The X display's own pointer, moved and clicked as a person's mouse is: through the XTEST
// extension, so that the server delivers the events like real ones to whichever window lies under
// the pointer (a plug-in's editor lives in a window of its own). Also lists the pop-up windows on
// the screen. Xlib and libXtst are reached by name at run time, as the host environment reaches
// Xlib. Any thread; the events are sent at once.
class ScreenPointer
{
public:
    ScreenPointer();
    ~ScreenPointer();

    ScreenPointer(const ScreenPointer&) = delete;
    ScreenPointer& operator=(const ScreenPointer&) = delete;

    // False when no display can be opened or XTEST cannot be reached.
    bool isReady() const;

    // Moves the pointer to a point of the screen, then presses and releases the left button there.
    void click(int x, int y);

    struct Area
    {
        int x, y, width, height;
    };
    // The windows directly on the screen that are shown and that the window manager leaves alone
    // (override-redirect): pop-up menus, their shadows, tooltips.
    std::vector<Area> popupWindows() const;

private:
    struct Functions;
    std::unique_ptr<Functions> x;
    void* display = nullptr;
};
