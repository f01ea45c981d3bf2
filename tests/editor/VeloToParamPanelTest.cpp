/*
 * Checks a panel with two slots, each a depth knob, a source menu and a target menu bound to
 * "midiMod_" parameters. Both knobs share the name "panType" and all four menus share "new combo
 * box", so controls are picked by name plus occurrence index in child order. The tests cover
 * binding in both directions, double-click values, menu items and texts, the depth knobs' centre
 * snap, and fixed layout.
 */
#include "SectionPanelTestHelpers.h"

using namespace editortest;

namespace
{
// The second field picks the first or second control carrying the name.
const ControlRef depth1{"panType", 0};
const ControlRef depth2{"panType", 1};
// In child order: slot-1 source and target, slot-2 source and target.
const ControlRef source1{"new combo box", 0};
const ControlRef target1{"new combo box", 1};
const ControlRef source2{"new combo box", 2};
const ControlRef target2{"new combo box", 3};

// Reads each item's text and checks that ids run 1, 2, 3 in item order, so an item's id is its
// index plus one.
juce::StringArray itemTexts(juce::ComboBox& menu)
{
    juce::StringArray texts;
    for (int i = 0; i < menu.getNumItems(); ++i)
    {
        EXPECT_EQ(menu.getItemId(i), i + 1);
        texts.add(menu.getItemText(i));
    }
    return texts;
}
} // namespace

using VeloToParamPanelTest = EditorFixture;

TEST_F(VeloToParamPanelTest, ControlsBindTheirSlots)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_VeloToParamPanel>(window);
    expectBindings(*processor, panel,
                   {{depth1, "midiMod_dep1", 0.2f, 0.9f},
                    {depth2, "midiMod_dep2", 0.7f, 0.1f},
                    {source1, "midiMod_source1", 5.0f, 1.0f},
                    {target1, "midiMod_target1", 6.0f, 3.0f},
                    {source2, "midiMod_source2", 3.0f, 0.0f},
                    {target2, "midiMod_target2", 2.0f, 5.0f}});
    expectDoubleClickValues(*processor, panel,
                            {{depth1, "midiMod_dep1", 0.5}, {depth2, "midiMod_dep2", 0.5}});
}

TEST_F(VeloToParamPanelTest, MenusShowTheirItems)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_VeloToParamPanel>(window);
    const juce::StringArray sources{"----", "VELO", "MW", "AT", "CC1", "CC2"};
    const juce::StringArray targets{"----", "VCO1", "VCO2", "VCF", "VCA", "PAN", "DLT"};
    for (const auto& ref : {source1, source2})
    {
        auto& menu = control<juce::ComboBox>(panel, ref);
        EXPECT_EQ(itemTexts(menu), sources);
        // At the parameter's starting value the menu shows its first item.
        EXPECT_EQ(menu.getText(), "----");
        EXPECT_EQ(menu.getTextWhenNoChoicesAvailable(), "(----)");
    }
    for (const auto& ref : {target1, target2})
    {
        auto& menu = control<juce::ComboBox>(panel, ref);
        EXPECT_EQ(itemTexts(menu), targets);
        EXPECT_EQ(menu.getTextWhenNoChoicesAvailable(), "(no choices)");
    }

    struct Case
    {
        const char* id;
        ControlRef menu;
        float value;
        const char* text;
    };
    // A parameter value v shows the item at index v: source 5 gives "CC2", target 6 gives "DLT",
    // and target 1 gives "VCO1".
    for (const auto& c :
         {Case{"midiMod_source1", source1, 5.0f, "CC2"}, Case{"midiMod_source2", source2, 0.0f, "----"},
          Case{"midiMod_target1", target1, 6.0f, "DLT"}, Case{"midiMod_target2", target2, 1.0f, "VCO1"}})
    {
        setFromHost(*processor, c.id, c.value);
        EXPECT_EQ(control<juce::ComboBox>(panel, c.menu).getText(), c.text) << c.id;
    }
}

TEST_F(VeloToParamPanelTest, DepthKnobsSnapToTheCentre)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_VeloToParamPanel>(window);
    auto& knob = control<juce::Slider>(panel, depth1);
    EXPECT_EQ(knob.getTextValueSuffix(), "circle2");
    EXPECT_EQ(knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    // A drag that ends just off the centre lands on it; one that ends further away does not.
    knob.setValue(0.3, juce::sendNotificationSync);
    const juce::Point<float> start{10.0f, 10.0f};
    // The drag moves from y 10 up through -30 to -39.5, 49.5 pixels in all.
    dragMouse(knob, start, {{10.0f, -30.0f}, {10.0f, -39.5f}});
    EXPECT_EQ(valueInRange(*processor, "midiMod_dep1"), 0.5f);
    // This drag starts from the centre the first one left and moves 30 pixels up; the test expects
    // it to end off the centre.
    dragMouse(knob, start, {{10.0f, -20.0f}});
    EXPECT_NE(valueInRange(*processor, "midiMod_dep1"), 0.5f);
}

TEST_F(VeloToParamPanelTest, LayoutAt810By630)
{
    auto& window = openEditor();
    expectBounds(sectionPanel<Tarvik_Gui_VeloToParamPanel>(window), {{depth1, {25, 75, 35, 35}},
                                                                     {source1, {12, 23, 63, 16}},
                                                                     {target1, {12, 56, 63, 17}},
                                                                     {depth2, {95, 75, 35, 35}},
                                                                     {source2, {82, 23, 63, 16}},
                                                                     {target2, {82, 56, 63, 17}}});
}
