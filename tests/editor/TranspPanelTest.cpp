/*
 * Checks the transpose section panel: a five-button selector row over an invisible slider bound to
 * "transp". The buttons light from the parameter's value, choose a value by click or drag, and sit
 * at fixed bounds. selectorRow collects the slider and the buttons, pairs them with their labels
 * and parameter, and each test hands that row to the shared selector checks.
 */
#include "SectionPanelTestHelpers.h"

using namespace editortest;

namespace
{
const ControlRef selectorRef{"Transpose"};

SelectorRow selectorRow(juce::Component& panel)
{
    std::vector<juce::Button*> buttons;
    // Buttons are looked up by name in index order, so row.buttons[i] is choice i.
    for (int i = 0; i < Tarvik_Gui_transpPanel::numChoices; ++i)
        buttons.push_back(&control<juce::Button>(panel, {"Button " + juce::String(i)}));
    return {
        control<juce::Slider>(panel, selectorRef), buttons, {"-2", "-1", "0", "+1", "+2"}, 1115, "transp"};
}
} // namespace

using TranspPanelTest = EditorFixture;

TEST_F(TranspPanelTest, NoButtonLitBeforeTheFirstTickThenExactlyOne)
{
    auto& owner = makeProcessor();
    // Built outside an editor, so no timer tick has run yet: the first check expects no lit
    // button, and the second expects button 2, the "0" choice.
    Tarvik_Gui_transpPanel panel(owner.getValueTreeState());
    panel.setSize(157, 67);
    panel.setVisible(true);
    const auto row = selectorRow(panel);
    EXPECT_TRUE(rowLights(row.buttons, -1, 0));
    EXPECT_TRUE(rowLights(row.buttons, 2));
    expectSelectorRowShape(panel, row);
}

TEST_F(TranspPanelTest, ClickOnAButtonChoosesIt)
{
    auto& panel = sectionPanel<Tarvik_Gui_transpPanel>(openEditor());
    const auto row = selectorRow(panel);
    // The clicks visit 4, 0, 3, 1 and end on 2, the default, so each step lands on a different
    // button from the one before.
    expectSelectorSteps(*processor, row, clicksOnButtons(panel, row, {4, 0, 3, 1, 2}));
    // A drag ends on the choice under the mouse.
    dragMouse(row.slider, {5.0f, 30.0f}, {{60.0f, 30.0f}, {110.0f, 40.0f}});
    EXPECT_EQ(valueInRange(*processor, "transp"), 3.0f);
}

TEST_F(TranspPanelTest, HostValuesBetweenChoicesLightTheTruncatedChoice)
{
    auto& panel = sectionPanel<Tarvik_Gui_transpPanel>(openEditor());
    // 2.7 lights "0", although the selector would snap it to 3 ("+1").
    expectSelectorSteps(*processor, selectorRow(panel),
                        {{-1.0f, 2.7f, 2.7f, 2},
                         {-1.0f, 0.5f, 0.5f, 0},
                         {-1.0f, 3.99f, 3.99f, 3},
                         {-1.0f, 4.0f, 4.0f, 4},
                         {-1.0f, 1.2f, 1.2f, 1}});
}

TEST_F(TranspPanelTest, BindingDoubleClickAndLayout)
{
    auto& panel = sectionPanel<Tarvik_Gui_transpPanel>(openEditor());
    expectBindings(*processor, panel, {{selectorRef, "transp", 4.0f, 1.0f}});
    // The parameter's default: "0".
    expectDoubleClickValues(*processor, panel, {{selectorRef, "transp", 2.0}});
    // Each button is 25 wide on one row at y 33, all inside the selector's 153-wide bounds
    // starting at x 2.
    expectBounds(panel, {{{"Button 0"}, {8, 33, 25, 23}},
                         {{"Button 1"}, {37, 33, 25, 23}},
                         {{"Button 2"}, {66, 33, 25, 23}},
                         {{"Button 3"}, {94, 33, 25, 23}},
                         {{"Button 4"}, {124, 33, 25, 23}},
                         {selectorRef, {2, 0, 153, 67}}});
}
