#include "SectionPanelChecks.h"

using namespace editortest;

namespace
{
const ControlRef selectorRef{"Note Priority"};

std::vector<juce::Button*> choiceButtons(juce::Component& panel)
{
    return findByName<juce::Button>(panel, "new button");
}

// True once exactly the given button of the row is lit (the timer's period is 100 ms).
bool rowShows(juce::Component& panel, size_t lit)
{
    return runMessageLoopUntil(
        [&]
        {
            auto buttons = choiceButtons(panel);
            for (size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i]->getToggleState() != (i == lit))
                    return false;
            return true;
        },
        1000);
}
} // namespace

using NotePriorityPanelTest = EditorFixture;

TEST_F(NotePriorityPanelTest, ButtonsShowTheChoicesAndTakeNoClicks)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_NotePriorityPanel>(window);
    auto buttons = choiceButtons(panel);
    ASSERT_EQ(buttons.size(), 3u);
    const char* const texts[] = {"LATEST", "HIGH", "LOW"};
    auto& selector = control<juce::Slider>(panel, selectorRef);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(buttons[i]->getButtonText(), texts[i]);
        EXPECT_EQ(buttons[i]->getRadioGroupId(), 1116);
        // A click on a button lands on the invisible slider above it.
        EXPECT_EQ(panel.getComponentAt(buttons[i]->getBounds().getCentre()), &selector);
    }
    EXPECT_TRUE(rowShows(panel, 0));
}

TEST_F(NotePriorityPanelTest, ClickOnAButtonChoosesIt)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_NotePriorityPanel>(window);
    auto& selector = control<juce::Slider>(panel, selectorRef);
    auto buttons = choiceButtons(panel);
    ASSERT_EQ(buttons.size(), 3u);
    for (size_t i : {2u, 0u, 1u, 2u})
    {
        SCOPED_TRACE(buttons[i]->getButtonText());
        const auto centre = selector.getLocalPoint(&panel, buttons[i]->getBounds().getCentre()).toFloat();
        clickMouse(selector, centre);
        EXPECT_EQ(valueInRange(*processor, "notepriority"), static_cast<float>(i));
        EXPECT_TRUE(rowShows(panel, i));
    }
}

TEST_F(NotePriorityPanelTest, HostValuesBetweenChoicesLightTheTruncatedChoice)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_NotePriorityPanel>(window);
    auto& p = parameter(*processor, "notepriority");
    struct Case
    {
        float value;
        size_t lit;
    };
    for (const auto& c : {Case{1.5f, 1}, Case{2.0f, 2}, Case{0.9f, 0}, Case{1.0f, 1}, Case{1.9999f, 1}})
    {
        SCOPED_TRACE(c.value);
        p.setValueNotifyingHost(p.convertTo0to1(c.value));
        EXPECT_TRUE(rowShows(panel, c.lit));
        // The slider keeps the value as it came.
        EXPECT_EQ(control<juce::Slider>(panel, selectorRef).getValue(),
                  static_cast<double>(valueInRange(*processor, "notepriority")));
    }
}

TEST_F(NotePriorityPanelTest, BindingDoubleClickAndLayout)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_NotePriorityPanel>(window);
    // 0.5 of the height, 34.5, rounds to the even 34 as the framework rounds.
    expectBindings(*processor, panel, {{selectorRef, "notepriority", 2.0f, 1.0f}});
    // A double-click on the row chooses "LATEST".
    expectDoubleClickValues(*processor, panel, {{selectorRef, "notepriority", 0.0}});
    expectBounds(panel, {{{"new button", 0}, {8, 34, 49, 25}},
                         {{"new button", 1}, {62, 34, 41, 25}},
                         {{"new button", 2}, {107, 34, 41, 25}},
                         {selectorRef, {8, 28, 141, 34}}});
}
