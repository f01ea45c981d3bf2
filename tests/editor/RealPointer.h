#pragma once

// The pointer of the virtual display, for pictures of what a component looks like under the mouse
// and pressed. Moving it moves the display's pointer, and the display sends the windows the
// motion, entry and exit events that a user's mouse makes; the framework's main mouse source
// follows them. A press and a release go to the window's peer as the display's button events do,
// so that the mouse source, isMouseButtonDown() and the button states see a real press.

#include "EditorTestHelpers.h"
#include "VirtualDisplay.h"

namespace editortest::pointer
{
inline juce::MouseInputSource mainSource()
{
    return juce::Desktop::getInstance().getMainMouseSource();
}

// Runs the message loop until the condition holds, nudging the window now and then so that the
// framework reads the display's events.
template <typename Condition> bool waitForWindowEvents(juce::Component& window, Condition condition)
{
    auto lastNudge = juce::Time::getMillisecondCounter();
    return runMessageLoopUntil(
        [&]
        {
            if (condition())
                return true;
            const auto now = juce::Time::getMillisecondCounter();
            if (now - lastNudge > 20)
            {
                lastNudge = now;
                if (auto* peer = window.getPeer())
                    virtualdisplay::nudge(peer->getNativeHandle());
            }
            return false;
        });
}

// The bottom-right corner of the screen, away from the test windows at the top left.
inline juce::Point<int> parkingPlace()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        return {};
    return display->totalArea.getBottomRight() - juce::Point<int>(1, 1);
}

// Moves the pointer away from every window; with a window given, true once its components know.
inline bool park(juce::Component* window = nullptr)
{
    const auto at = parkingPlace();
    if (!virtualdisplay::movePointer(at.x, at.y))
        return false;
    return window == nullptr ||
           waitForWindowEvents(*window, [] { return mainSource().getComponentUnderMouse() == nullptr; });
}

// Moves the pointer over the middle of a component on the screen; true once the mouse source is
// over whatever the window finds there (the component, a child of it, or what lies below a
// component that takes no mouse events).
inline bool moveOver(juce::Component& component)
{
    const auto centre = component.localPointToGlobal(component.getLocalBounds().getCentre());
    auto* window = component.getTopLevelComponent();
    if (window == nullptr || !virtualdisplay::movePointer(centre.x, centre.y))
        return false;
    auto* found = window->getComponentAt(window->getLocalPoint(nullptr, centre));
    return waitForWindowEvents(
        *window, [&] { return found != nullptr && mainSource().getComponentUnderMouse() == found; });
}

// Presses or releases the left button with the pointer over the middle of the component (where
// moveOver() put it).
inline void setButtonDown(juce::Component& component, bool down)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
    {
        ADD_FAILURE() << "the component is on no window";
        return;
    }
    auto modifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
    if (down)
        modifiers = modifiers.withFlags(juce::ModifierKeys::leftButtonModifier);
    juce::ModifierKeys::currentModifiers = modifiers;
    const auto centre = component.localPointToGlobal(component.getLocalBounds().getCentre()).toFloat();
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal(centre),
                           modifiers, juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}
} // namespace editortest::pointer
