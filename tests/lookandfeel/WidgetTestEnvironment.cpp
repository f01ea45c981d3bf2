#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
// The message manager and the font machinery live for the whole test program. Nothing here opens
// a window, and the framework must not reach for an X server either: with no DISPLAY it would try
// ":0.0", and a server that comes and goes there would take the tests down with it. A display
// name that cannot be parsed makes the framework run headless at once.
class WidgetGuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { gui.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

bool registerEnvironment()
{
    setenv("DISPLAY", ":none", 1);
    ::testing::AddGlobalTestEnvironment(new WidgetGuiEnvironment());
    return true;
}

[[maybe_unused]] const bool registered = registerEnvironment();
} // namespace
