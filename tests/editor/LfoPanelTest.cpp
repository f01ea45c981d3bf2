/*
 * Tests the LFO section panel: its two knobs bound to lfo_rate and lfo_phase, its layout, and
 * above all the read-out label that shows the rate in hertz. The read-out updates on a later
 * message-loop turn, so each check sets the parameter as the host would, runs flushMessages, then
 * reads the label. The cases cover its starting text, rounding down to a tenth, bursts that
 * collapse to the last value, no refresh when the rate settles back on the value already shown,
 * and closing the editor with an update still queued.
 */
#include "SectionPanelTestHelpers.h"

#include <functional>

using namespace editortest;

namespace
{
const ControlRef rateRef{"Rate"};
const ControlRef phaseRef{"Phase"};

// The title comes first, the read-out last.
juce::Label& readOut(juce::Component& panel)
{
    auto labels = findAll<juce::Label>(panel, [](auto&) { return true; });
    // readOut relies on the panel holding exactly the title and the read-out; otherwise it records
    // a failure and aborts, since it has no label to return a reference to.
    if (labels.size() != 2)
    {
        ADD_FAILURE() << "not two labels";
        std::abort();
    }
    return *labels.back();
}
} // namespace

using LfoPanelTest = EditorFixture;

TEST_F(LfoPanelTest, ReadOutStartsWithItsTextThenShowsTheRateOnTheNextTurn)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_LfoPanel>(window);
    // Before the first message-loop turn the label still holds its starting text, which is not the
    // default rate's value.
    EXPECT_EQ(readOut(panel).getText(), "0.12Hz");
    flushMessages();
    EXPECT_EQ(readOut(panel).getText(), "4.3Hz"); // the default 0.3
}

TEST_F(LfoPanelTest, ReadOutKeepsItsStartingTextAtARateOfZero)
{
    makeProcessor();
    // Setting the rate to 0 before the editor exists means the first update sees 0 and the label
    // keeps 0.12Hz; once another rate has been shown, 0 does appear, as 0.1Hz.
    setFromHost(*processor, "lfo_rate", 0.0f);
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_LfoPanel>(window);
    flushMessages();
    EXPECT_EQ(readOut(panel).getText(), "0.12Hz");
    setFromHost(*processor, "lfo_rate", 0.5f);
    flushMessages();
    EXPECT_EQ(readOut(panel).getText(), "10.1Hz");
    setFromHost(*processor, "lfo_rate", 0.0f);
    flushMessages();
    EXPECT_EQ(readOut(panel).getText(), "0.1Hz");
}

TEST_F(LfoPanelTest, ReadOutShowsTheRateRoundedDownToATenth)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_LfoPanel>(window);
    struct Case
    {
        float value;
        const char* text;
    };
    // 0.05 gives 0.5669 Hz and 0.7 gives 20.736 Hz: rounded down, not to the nearest.
    for (const auto& c :
         {Case{0.1f, "1.1Hz"}, Case{0.3f, "4.3Hz"}, Case{0.5f, "10.1Hz"}, Case{0.9f, "40Hz"},
          Case{1.0f, "55Hz"}, Case{0.05f, "0.5Hz"}, Case{0.7f, "20.7Hz"}, Case{0.0f, "0.1Hz"}})
    {
        setFromHost(*processor, "lfo_rate", c.value);
        // Not inside the change: on the message loop's next turn.
        flushMessages();
        EXPECT_EQ(readOut(panel).getText(), c.text) << c.value;
    }

    // A burst of changes shows the last.
    for (float value : {0.2f, 0.4f, 0.6f, 0.5f})
        setFromHost(*processor, "lfo_rate", value);
    flushMessages();
    EXPECT_EQ(readOut(panel).getText(), "10.1Hz");
}

TEST_F(LfoPanelTest, ReadOutIsLeftAloneWhileTheRateNarrowsToTheValueShown)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_LfoPanel>(window);
    auto& rate = control<juce::Slider>(panel, rateRef);
    struct Case
    {
        const char* change;
        std::function<void()> make;
        const char* text;
    };
    // The first three cases all leave the rate at the 0.3 already shown, so the hand-written text
    // must survive; only the last, a real change of rate, brings back a rate text.
    const Case cases[] = {
        {"the knob on the double 0.3", [&] { rate.setValue(0.3, juce::sendNotificationSync); }, "by hand"},
        {"the knob a hair off the float 0.3",
         [&] { rate.setValue(static_cast<double>(0.3f) + 1.0e-12, juce::sendNotificationSync); }, "by hand"},
        {"a burst that ends on 0.3",
         [&]
         {
             setFromHost(*processor, "lfo_rate", 0.5f);
             setFromHost(*processor, "lfo_rate", 0.3f);
         },
         "by hand"},
        {"another rate", [&] { setFromHost(*processor, "lfo_rate", 0.5f); }, "10.1Hz"},
    };
    for (const auto& c : cases)
    {
        // From 0.3 shown, with the read-out's text replaced here so that a refresh shows.
        setFromHost(*processor, "lfo_rate", 0.2f);
        flushMessages();
        setFromHost(*processor, "lfo_rate", 0.3f);
        flushMessages();
        ASSERT_EQ(readOut(panel).getText(), "4.3Hz");
        // Replaced without notification so the panel itself does not react to this change.
        readOut(panel).setText("by hand", juce::dontSendNotification);

        c.make();
        flushMessages();
        EXPECT_EQ(readOut(panel).getText(), juce::String(c.text)) << c.change;
    }
}

TEST_F(LfoPanelTest, ClosingWithAReadOutUpdatePendingTouchesNothing)
{
    openEditor();
    // The change queues a read-out update; the editor is closed before it runs, and the reopened
    // editor must still show the current rate 0.9 as 40Hz.
    setFromHost(*processor, "lfo_rate", 0.9f);
    closeEditor();
    flushMessages();
    openEditor();
    flushMessages();
    EXPECT_EQ(readOut(sectionPanel<Tarvik_Gui_LfoPanel>(*editor)).getText(), "40Hz");
}

TEST_F(LfoPanelTest, KnobsBindRateAndPhase)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_LfoPanel>(window);
    expectBindings(*processor, panel,
                   {{rateRef, "lfo_rate", 0.9f, 0.2f}, {phaseRef, "lfo_phase", 0.4f, 0.85f}});
    // The rate returns to the single-precision 0.3.
    expectDoubleClickValues(*processor, panel,
                            {{rateRef, "lfo_rate", 0.30000001192092896}, {phaseRef, "lfo_phase", 0.0}});
    EXPECT_EQ(control(panel, rateRef).getComponentID(), "lforate");
}

TEST_F(LfoPanelTest, LayoutAt810By630)
{
    auto& window = openEditor();
    auto& panel = sectionPanel<Tarvik_Gui_LfoPanel>(window);
    expectBounds(panel, {{rateRef, {7, 45, 57, 57}}, {phaseRef, {68, 45, 57, 57}}});
    auto labels = findAll<juce::Label>(panel, [](auto&) { return true; });
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->getText(), "LFO");
    EXPECT_EQ(labels[0]->getBounds(), juce::Rectangle<int>(40, 8, 53, 25));
    // The read-out's rectangle (22, 61, 26, 15) lies inside the rate knob's (7, 45, 57, 57),
    // centred around x 35, the knob's own centre.
    EXPECT_EQ(labels[1]->getBounds(), juce::Rectangle<int>(22, 61, 26, 15));
    // The read-out lies above the rate knob, which still takes the clicks.
    EXPECT_EQ(panel.getComponentAt(labels[1]->getBounds().getCentre()), &control(panel, rateRef));
}
