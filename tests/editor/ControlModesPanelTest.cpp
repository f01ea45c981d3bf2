/*
 * Checks that the control modes panel's three "new button" toggles, found by name and index, bind
 * their mode parameters in both directions, read "OFF", and sit at their bounds at 810 by 630.
 */
#include "SectionPanelTestHelpers.h"

using namespace editortest;

using ControlModesPanelTest = EditorFixture;

TEST_F(ControlModesPanelTest, TogglesBindTheirModes)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_ControlModesPanel>(window);
    // Each row sets a host value and then the opposite user value, so every toggle is seen to
    // switch both ways.
    expectBindings(*processor, panel,
                   {{{"new button", 0}, "cmode_reTrig", 1.0f, 0.0f},
                    {{"new button", 1}, "cmode_filtTrk", 0.0f, 1.0f},
                    {{"new button", 2}, "cmode_lfoReset", 1.0f, 0.0f}});
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(control<juce::Button>(panel, {"new button", i}).getButtonText(), "OFF");
}

TEST_F(ControlModesPanelTest, LayoutAt810By630)
{
    auto& window = openEditor();
    expectBounds(sectionPanel<Tarvik_Gui_ControlModesPanel>(window),
                 {{{"new button", 0}, {14, 42, 33, 25}},
                  {{"new button", 1}, {63, 42, 33, 25}},
                  {{"new button", 2}, {112, 42, 33, 25}}});
}
