#include "SectionPanelChecks.h"

using namespace editortest;

namespace
{
const ControlRef selectorRef{"Transpose"};

std::vector<juce::Button*> choiceButtons(juce::Component& panel)
{
    std::vector<juce::Button*> buttons;
    for (int i = 0; i < Tarvik_Gui_transpPanel::numChoices; ++i)
    {
        auto found = findByName<juce::Button>(panel, "Button " + juce::String(i));
        buttons.push_back(found.size() == 1 ? found.front() : nullptr);
    }
    return buttons;
}

int litButton(juce::Component& panel)
{
    int lit = -1;
    auto buttons = choiceButtons(panel);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getToggleState())
            lit = lit == -1 ? static_cast<int>(i) : -2;
    return lit;
}

bool rowShows(juce::Component& panel, int index)
{
    return runMessageLoopUntil([&] { return litButton(panel) == index; }, 1000);
}
} // namespace

using TranspPanelTest = EditorFixture;

TEST_F(TranspPanelTest, NoButtonLitBeforeTheFirstTickThenExactlyOne)
{
    auto& owner = makeProcessor();
    Tarvik_Gui_transpPanel panel(owner.getValueTreeState());
    panel.setSize(157, 67);
    panel.setVisible(true);
    EXPECT_EQ(litButton(panel), -1);
    EXPECT_TRUE(rowShows(panel, 2));

    const char* const texts[] = {"-2", "-1", "0", "+1", "+2"};
    auto buttons = choiceButtons(panel);
    auto& selector = control<juce::Slider>(panel, selectorRef);
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        ASSERT_NE(buttons[i], nullptr);
        EXPECT_EQ(buttons[i]->getButtonText(), texts[i]);
        EXPECT_EQ(buttons[i]->getRadioGroupId(), 1115);
        EXPECT_EQ(panel.getComponentAt(buttons[i]->getBounds().getCentre()), &selector);
    }
}

TEST_F(TranspPanelTest, ClickOnAButtonChoosesIt)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_transpPanel>(window);
    auto& selector = control<juce::Slider>(panel, selectorRef);
    auto buttons = choiceButtons(panel);
    for (int i : {4, 0, 3, 1, 2})
    {
        SCOPED_TRACE(i);
        const auto centre =
            selector.getLocalPoint(&panel, buttons[static_cast<size_t>(i)]->getBounds().getCentre())
                .toFloat();
        clickMouse(selector, centre);
        EXPECT_EQ(valueInRange(*processor, "transp"), static_cast<float>(i));
        EXPECT_TRUE(rowShows(panel, i));
    }
    // A drag ends on the choice under the mouse.
    dragMouse(selector, {5.0f, 30.0f}, {{60.0f, 30.0f}, {110.0f, 40.0f}});
    EXPECT_EQ(valueInRange(*processor, "transp"), 3.0f);
}

TEST_F(TranspPanelTest, HostValuesBetweenChoicesLightTheTruncatedChoice)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_transpPanel>(window);
    auto& p = parameter(*processor, "transp");
    struct Case
    {
        float value;
        int lit;
    };
    // 2.7 lights "0", although the selector would snap it to 3 ("+1").
    for (const auto& c : {Case{2.7f, 2}, Case{0.5f, 0}, Case{3.99f, 3}, Case{4.0f, 4}, Case{1.2f, 1}})
    {
        SCOPED_TRACE(c.value);
        p.setValueNotifyingHost(p.convertTo0to1(c.value));
        EXPECT_TRUE(rowShows(panel, c.lit));
    }
}

TEST_F(TranspPanelTest, BindingDoubleClickAndLayout)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_transpPanel>(window);
    expectBindings(*processor, panel, {{selectorRef, "transp", 4.0f, 1.0f}});
    // The parameter's default: "0".
    expectDoubleClickValues(*processor, panel, {{selectorRef, "transp", 2.0}});
    expectBounds(panel, {{{"Button 0"}, {8, 33, 25, 23}},
                         {{"Button 1"}, {37, 33, 25, 23}},
                         {{"Button 2"}, {66, 33, 25, 23}},
                         {{"Button 3"}, {94, 33, 25, 23}},
                         {{"Button 4"}, {124, 33, 25, 23}},
                         {selectorRef, {2, 0, 153, 67}}});
}
