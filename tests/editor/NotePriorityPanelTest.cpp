/*
 * Checks the note priority panel's row of three choice buttons against the selector slider that
 * holds the "notepriority" parameter: what the buttons show, how clicks and host values move the
 * choice, the binding, the double-click value and the layout. Each test opens the editor, finds
 * the panel, and hands a SelectorRow built from it to the shared selector helpers.
 */
#include "SectionPanelTestHelpers.h"

using namespace editortest;

namespace
{
const ControlRef selectorRef{"Note Priority"};

// Gathers the slider, the buttons named "new button" in order, their three captions, the number
// 1116 and the parameter id into the one description the selector helpers take.
SelectorRow selectorRow(juce::Component& panel)
{
    return {control<juce::Slider>(panel, selectorRef),
            findByName<juce::Button>(panel, "new button"),
            {"LATEST", "HIGH", "LOW"},
            1116,
            "notepriority"};
}
} // namespace

using NotePriorityPanelTest = EditorFixture;

TEST_F(NotePriorityPanelTest, ButtonsShowTheChoicesAndTakeNoClicks)
{
    auto& panel = sectionPanel<Tarvik_Gui_NotePriorityPanel>(openEditor());
    const auto row = selectorRow(panel);
    expectSelectorRowShape(panel, row);
    EXPECT_TRUE(rowLights(row.buttons, 0));
}

TEST_F(NotePriorityPanelTest, ClickOnAButtonChoosesIt)
{
    auto& panel = sectionPanel<Tarvik_Gui_NotePriorityPanel>(openEditor());
    const auto row = selectorRow(panel);
    ASSERT_EQ(row.buttons.size(), 3u);
    expectSelectorSteps(*processor, row, clicksOnButtons(panel, row, {2, 0, 1, 2}));
}

TEST_F(NotePriorityPanelTest, HostValuesBetweenChoicesLightTheTruncatedChoice)
{
    auto& panel = sectionPanel<Tarvik_Gui_NotePriorityPanel>(openEditor());
    // Host values that fall between choices are truncated, not rounded: 1.5 and 1.9999 both light
    // choice 1, and 0.9 lights choice 0.
    expectSelectorSteps(*processor, selectorRow(panel),
                        {{-1.0f, 1.5f, 1.5f, 1},
                         {-1.0f, 2.0f, 2.0f, 2},
                         {-1.0f, 0.9f, 0.9f, 0},
                         {-1.0f, 1.0f, 1.0f, 1},
                         {-1.0f, 1.9999f, 1.9999f, 1}});
}

TEST_F(NotePriorityPanelTest, BindingDoubleClickAndLayout)
{
    auto& panel = sectionPanel<Tarvik_Gui_NotePriorityPanel>(openEditor());
    expectBindings(*processor, panel, {{selectorRef, "notepriority", 2.0f, 1.0f}});
    // A double-click on the row chooses "LATEST".
    expectDoubleClickValues(*processor, panel, {{selectorRef, "notepriority", 0.0}});
    // 0.5 of the height, 34.5, rounds to the even 34 as the framework rounds.
    expectBounds(panel, {{{"new button", 0}, {8, 34, 49, 25}},
                         {{"new button", 1}, {62, 34, 41, 25}},
                         {{"new button", 2}, {107, 34, 41, 25}},
                         {selectorRef, {8, 28, 141, 34}}});
}
