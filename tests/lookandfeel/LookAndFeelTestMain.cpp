#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <memory>

namespace
{
// Components, fonts and look-and-feels want the framework's message manager. No display is opened,
// even when one is there (a desktop session, xvfb-run): the framework is pointed at a display
// number that cannot exist, so every run sees the same headless framework. Without a display the
// framework knows no screen, and code that asks for the screen a window is on (an alert window
// laying itself out) would dereference nothing, so the tests give it a stand-in screen.
class JuceGuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ::setenv("DISPLAY", ":65535", 1);
        initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();

        auto& displays = const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays());
        if (displays.displays.isEmpty())
        {
            juce::Displays::Display screen;
            screen.totalArea = screen.userArea = {0, 0, 1920, 1080};
            screen.isMain = true;
            screen.scale = 1.0;
            screen.dpi = 96.0;
            displays.displays.add(screen);
        }
    }

    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JuceGuiEnvironment);
    return RUN_ALL_TESTS();
}
