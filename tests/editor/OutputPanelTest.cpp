/*
 * Checks the output section panel: its Pan, Vol and Drive knobs and Limiter switch bind to the
 * out_ parameters, a double-click resets the knobs, only Pan snaps to its centre during a drag,
 * and the controls lie where the layout puts them at the default window size and in a very narrow
 * panel built on its own.
 */
#include "SectionPanelTestHelpers.h"

using namespace editortest;

using OutputPanelTest = EditorFixture;

TEST_F(OutputPanelTest, KnobsAndSwitchBindTheOutputStage)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_OutputPanel>(window);
    expectBindings(*processor, panel,
                   {{{"Pan"}, "out_pan", 0.2f, 0.8f},
                    {{"Vol"}, "out_vol", 0.3f, 0.95f},
                    {{"Drive"}, "out_drive", 0.7f, 0.05f},
                    {{"Limiter"}, "out_limiter", 0.0f, 1.0f}});
    // The volume returns to 0.5, not to its default 0.91.
    expectDoubleClickValues(
        *processor, panel,
        {{{"Pan"}, "out_pan", 0.5}, {{"Vol"}, "out_vol", 0.5}, {{"Drive"}, "out_drive", 0.0}});
    EXPECT_EQ(control<juce::Button>(panel, {"Limiter"}).getButtonText(), "Limiter");
    EXPECT_EQ(control<juce::Slider>(panel, {"Pan"}).getTextValueSuffix(), "circle2");
}

TEST_F(OutputPanelTest, OnlyThePanSnapsToTheCentre)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_OutputPanel>(window);
    struct Case
    {
        const char* name;
        const char* id;
        float landsOn; // after a drag from 0.3 by 49.5 pixels (0.198 of the range)
    };
    // A drag of 49.5 pixels moves each knob from 0.3 to 0.498; Vol and Drive stop there, while Pan
    // is pulled on to its centre at 0.5.
    for (const auto& c :
         {Case{"Pan", "out_pan", 0.5f}, Case{"Vol", "out_vol", 0.498f}, Case{"Drive", "out_drive", 0.498f}})
    {
        SCOPED_TRACE(c.name);
        auto& knob = control<juce::Slider>(panel, {c.name});
        // The synchronous notification pushes 0.3 into the parameter before the drag, so every
        // knob starts from the same value.
        knob.setValue(0.3, juce::sendNotificationSync);
        const juce::Point<float> start{10.0f, 10.0f};
        dragMouse(knob, start, {{10.0f, -20.0f}, {10.0f, -39.5f}});
        EXPECT_NEAR(valueInRange(*processor, c.id), c.landsOn, 1e-6f);
    }
}

TEST_F(OutputPanelTest, LayoutAt810By630AndWhenNarrow)
{
    auto& window = openEditor();
    expectBounds(sectionPanel<Tarvik_Gui_OutputPanel>(window), {{{"Pan"}, {10, 40, 64, 64}},
                                                                {{"Drive"}, {77, 40, 64, 64}},
                                                                {{"Vol"}, {145, 40, 64, 64}},
                                                                {{"Limiter"}, {158, 8, 53, 28}}});

    // So narrow that 0.03 of the width rounds to 1: the gap after the title is still 2.
    Tarvik_Gui_OutputPanel narrow(processor->getValueTreeState());
    narrow.setSize(40, 40);
    // The narrow panel is built outside the editor, so only its own layout runs, and its one label
    // is its title; the switch's position is measured from that label's right edge.
    auto labels = findAll<juce::Label>(narrow, [](auto&) { return true; });
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->getText(), "OUTPUT");
    EXPECT_EQ(control(narrow, {"Limiter"}).getX(), labels.front()->getRight() + 2);
}
