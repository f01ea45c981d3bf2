/*
 * Checks the bend range panel's menu: twelve items with ids 1..12 and texts "+/- 1st" to "+/-
 * 12st", its binding to bendrange in both directions, and its bounds at 810 by 630.
 */
#include "SectionPanelTestHelpers.h"

using namespace editortest;

namespace
{
const ControlRef menuRef{"new combo box"};
}

using BendRangePanelTest = EditorFixture;

TEST_F(BendRangePanelTest, MenuShowsAndSetsTheRange)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_BendRangePanel>(window);
    auto& menu = control<juce::ComboBox>(panel, menuRef);
    ASSERT_EQ(menu.getNumItems(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(menu.getItemId(i), i + 1);
        EXPECT_EQ(menu.getItemText(i), "+/- " + juce::String(i + 1) + "st");
    }
    // The default 11.
    EXPECT_EQ(menu.getText(), "+/- 12st");

    // The host sets 0 or 11, and the menu then picks 6 or 1, in the parameter's range 0..11.
    expectBindings(*processor, panel,
                   {{menuRef, "bendrange", 0.0f, 6.0f}, {menuRef, "bendrange", 11.0f, 1.0f}});
    // Host values show as text: 0 shows as "+/- 1st" and 11 as "+/- 12st".
    setFromHost(*processor, "bendrange", 0.0f);
    EXPECT_EQ(menu.getText(), "+/- 1st");
    setFromHost(*processor, "bendrange", 11.0f);
    EXPECT_EQ(menu.getText(), "+/- 12st");
}

TEST_F(BendRangePanelTest, LayoutAt810By630)
{
    auto& window = openEditor();
    expectBounds(sectionPanel<Tarvik_Gui_BendRangePanel>(window), {{menuRef, {73, 11, 72, 21}}});
}
