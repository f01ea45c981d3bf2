/*
 * Checks the portamento panel: its knob binds porta_time and resets to 0 on a double-click, its
 * button binds porta_onoff, the knob keeps its rotary arc, and both controls' bounds at the
 * default window size.
 */
#include "SectionPanelTestHelpers.h"

using namespace editortest;

namespace
{
const ControlRef knobRef{"new slider"};
const ControlRef buttonRef{"new button"};
} // namespace

using PortamentoPanelTest = EditorFixture;

TEST_F(PortamentoPanelTest, KnobAndButtonBindTheGlide)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_Portamento>(window);
    expectBindings(*processor, panel,
                   {{knobRef, "porta_time", 0.6f, 0.15f}, {buttonRef, "porta_onoff", 1.0f, 0.0f}});
    expectDoubleClickValues(*processor, panel, {{knobRef, "porta_time", 0.0}});

    auto& knob = control<juce::Slider>(panel, knobRef);
    const auto arc = knob.getRotaryParameters();
    // The arc spans about 4.4 radians and ends past 2π; the angles are compared with exact float
    // equality.
    EXPECT_EQ(arc.startAngleRadians, 4.0840702f);
    EXPECT_EQ(arc.endAngleRadians, 8.4823008f);
    EXPECT_FALSE(arc.stopAtEnd);
    EXPECT_EQ(control<juce::Button>(panel, buttonRef).getButtonText(), "new button");
}

TEST_F(PortamentoPanelTest, LayoutAt810By630)
{
    auto& window = openEditor();
    expectBounds(sectionPanel<Tarvik_Gui_Portamento>(window),
                 {{buttonRef, {15, 43, 57, 34}}, {knobRef, {93, 36, 49, 49}}});
}
