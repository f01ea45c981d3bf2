/*
 * Checks the delay panel: the seven knobs in the knobs table, a mod source selector made of two
 * buttons over a slider, a sync switch, an on/off switch and a label showing the delay time. The
 * fixture's helpers look up each control again in the open editor's panel, by name, by ID, or, for
 * the on/off switch and the read-out, by what they lack or show. The tests cover bindings in both
 * directions, changes made by the program, double-click values, the read-out's millisecond and
 * note-value texts, how the read-out behaves when the editor opens and closes, and the layout at
 * 810 by 630.
 */
#include "SectionPanelTestHelpers.h"

#include "editor/Tarvik_Gui_DelayPanel.h"

using namespace editortest;

namespace
{
using Bounds = juce::Rectangle<int>;

// One row per knob: the name it is found by, its parameter, the value a double-click returns to,
// and its expected bounds.
struct Knob
{
    const char* name;
    const char* parameter;
    double doubleClickValue;
    Bounds bounds; // at 810 by 630
};

const Knob knobs[] = {
    {"Time", "delay_time", 0.30000001192092896, {6, 40, 65, 65}}, // the default 0.3 in single precision
    {"FB", "delay_fb", 0.5, {141, 40, 65, 65}},
    {"Mix", "delay_mix", 0.5, {287, 40, 65, 65}},
    {"HP", "delay_hp", 0.0, {201, 62, 43, 43}},
    {"LP", "delay_lp", 1.0, {247, 62, 43, 43}},
    {"Mod", "delay_mod", 0.0, {83, 37, 43, 43}},
    {"sPan", "delay_pan", 0.5, {224, 16, 43, 43}},
};

const ControlRef selectorRef{"Delay Mod Source"};

class DelayPanelTest : public EditorFixture
{
protected:
    Tarvik_Gui_DelayPanel& panel() { return sectionPanel<Tarvik_Gui_DelayPanel>(*editor); }
    juce::Slider& knob(const char* name) { return control<juce::Slider>(panel(), {name}); }
    juce::Slider& selector() { return control<juce::Slider>(panel(), selectorRef); }
    juce::Button& sync() { return controlWithID<juce::Button>(panel(), "sync"); }
    // The switch is the panel's only button without a name, an ID or a text.
    juce::Button& onOff()
    {
        auto found = findAll<juce::TextButton>(
            panel(), [](juce::TextButton& b)
            { return b.getName().isEmpty() && b.getComponentID().isEmpty() && b.getButtonText().isEmpty(); });
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }
    std::vector<juce::Button*> sourceButtons()
    {
        // Both source buttons carry this name; their order gives choice 0 (ENV1) and choice 1
        // (LFO).
        return findByName<juce::Button>(panel(), "Filter Mod Source");
    }
    SelectorRow selectorRow()
    {
        return {selector(), sourceButtons(), {"ENV1", "LFO"}, 1114, "delay_modSource"};
    }

    juce::Label& readOut()
    {
        auto& p = panel();
        // Only direct children of the panel are taken, with the "DELAY" title left out; exactly
        // one label must remain.
        auto labels = findAll<juce::Label>(
            p, [&](juce::Label& l) { return l.getParentComponent() == &p && l.getText() != "DELAY"; });
        EXPECT_EQ(labels.size(), 1u);
        return *labels.at(0);
    }
};
} // namespace

TEST_F(DelayPanelTest, EachControlMovesItsOwnParameterAndFollowsIt)
{
    openEditor();
    std::vector<BindingRow> rows;
    for (const auto& k : knobs)
        rows.push_back({{k.name}, k.parameter, 0.25f, 0.41f});
    // The selector is first set to 1 from the host and then to 0 by the user.
    rows.push_back({selectorRef, "delay_modSource", 1.0f, 0.0f});
    expectBindings(*processor, panel(), rows);

    // A switch shows on from exactly 0.5 up.
    const std::pair<float, float> switchSteps[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.0f}, {0.4999f, 1.0f}};
    for (const auto& [button, id] : {std::pair{&sync(), "delay_sync"}, std::pair{&onOff(), "delay_onoff"}})
        for (const auto& [hostValue, userValue] : switchSteps)
            expectBinding(*processor, *button, id, hostValue, userValue);
    EXPECT_EQ(sync().getButtonText(), "S");
    EXPECT_EQ(knob("Time").getComponentID(), "timeknob");
}

TEST_F(DelayPanelTest, ControlsFollowTheProgramsOwnChanges)
{
    openEditor();
    std::vector<BoundControl> controls{
        {&selector(), "delay_modSource"}, {&sync(), "delay_sync"}, {&onOff(), "delay_onoff"}};
    for (const auto& k : knobs)
        controls.push_back({&knob(k.name), k.parameter});
    makeProgramChanges(
        *processor,
        [&](const char* step)
        {
            expectControlsShowTheirParameters(*processor, controls, step);
            EXPECT_EQ(readOut().getText(), panel().getDelayTimeText(valueInRange(*processor, "delay_time")))
                << step;
            // Any non-zero delay_modSource lights the second button, so 0.3 lights LFO, as in the
            // selector steps.
            const int lit = valueInRange(*processor, "delay_modSource") == 0.0f ? 0 : 1;
            EXPECT_TRUE(rowLights(sourceButtons(), lit)) << step;
        });
}

TEST_F(DelayPanelTest, DoubleClickValues)
{
    openEditor();
    std::vector<DoubleClickRow> rows;
    for (const auto& k : knobs)
        rows.push_back({{k.name}, k.parameter, k.doubleClickValue});
    // The row returns to its parameter's default.
    rows.push_back({selectorRef, "delay_modSource", 0.0});
    expectDoubleClickValues(*processor, panel(), rows);
}

TEST_F(DelayPanelTest, SelectorRowChoosesByClickAndShowsTheValue)
{
    openEditor();
    const auto row = selectorRow();
    expectSelectorRowShape(panel(), row);
    expectSelectorSteps(*processor, row,
                        {
                            {0.25f, 0.0f, 0.0f, 0},
                            {0.75f, 0.0f, 1.0f, 1}, // left then right half
                            {0.1f, 0.0f, 0.0f, 0},
                            {0.9f, 0.0f, 1.0f, 1},
                            {-1.0f, 0.0f, 0.0f, 0},
                            {-1.0f, 0.3f, 0.3f, 1}, // between the choices: "LFO"
                            {-1.0f, 0.0f, 0.0f, 0},
                        });
    // A drag across the row snaps to a whole choice.
    auto& slider = row.slider;
    // The drag runs at mid height from x 5, past 40% of the width, to 5 pixels before the right
    // end, and ends on choice 1.
    const float y = static_cast<float>(slider.getHeight()) * 0.5f;
    dragMouse(slider, {5.0f, y},
              {{static_cast<float>(slider.getWidth()) * 0.4f, y},
               {static_cast<float>(slider.getWidth()) - 5.0f, y}});
    EXPECT_EQ(valueInRange(*processor, "delay_modSource"), 1.0f);
}

TEST_F(DelayPanelTest, TimeReadOutInMillisecondsAndNoteValues)
{
    openEditor();
    struct Case
    {
        bool sync;
        float value;
        const char* text;
    };
    std::vector<Case> cases{
        {false, 0.0f, "30ms"},   {false, 0.1f, "47ms"},    {false, 0.3f, "104ms"}, {false, 0.5f, "207ms"},
        {false, 0.75f, "461ms"}, {false, 1.0f, "1000ms"},  {true, 1.0f, "1Bar"},   {true, 0.5f, "1/4T"},
        {true, 0.077f, "1/32D"}, {true, 0.0769f, "1/16T"}, {true, 0.0f, "1/32"},   {true, 0.9231f, "1Bar"},
        {true, 0.923f, "1/2"},   {true, 0.8f, "1/4D"},     {true, 0.3f, "1/8T"},
    };
    // At the exact thirteenths k/13, 13 - 13v in single precision lands on the whole number (but
    // for 7/13), where double precision would fall just below it.
    const char* const thirteenths[] = {"1/16T", "1/32D", "1/16", "1/8T", "1/16D", "1/8",
                                       "1/8D",  "1/8D",  "1/4",  "1/2T", "1/4D",  "1/2"};
    for (int k = 1; k <= 12; ++k)
        cases.push_back({true, static_cast<float>(k) / 13.0f, thirteenths[k - 1]});
    for (const auto& c : cases)
    {
        // Sync is set before the time for each case, then the queue is flushed before the read-out
        // is compared.
        setFromHost(*processor, "delay_sync", c.sync ? 1.0f : 0.0f);
        setFromHost(*processor, "delay_time", c.value);
        flushMessages();
        EXPECT_EQ(readOut().getText(), juce::String(c.text)) << c.sync << " " << c.value;
    }

    // Every index of the knob's range has its note value.
    const char* const noteValues[] = {"1Bar", "1/2",   "1/4D", "1/2T", "1/4",   "1/8D",  "1/4T",
                                      "1/8",  "1/16D", "1/8T", "1/16", "1/32D", "1/16T", "1/32"};
    // The value (12.5 - i)/13 gives 13 - 13v = i + 0.5, halfway between two indices, so each i
    // reads its own note value.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(getDelaySyncText((12.5f - static_cast<float>(i)) / 13.0f), noteValues[i]) << i;
    // Values below or above the knob's range read "none".
    EXPECT_EQ(getDelaySyncText(-0.1f), "none");
    EXPECT_EQ(getDelaySyncText(1.1f), "none");
}

TEST_F(DelayPanelTest, SyncSwitchesTheReadOutAtOnce)
{
    openEditor();
    flushMessages();
    // The default time 0.3 unsynced reads 104ms; once sync is switched on, the same 0.3 reads
    // 1/8T, as in the table above.
    EXPECT_EQ(readOut().getText(), "104ms");
    clickCentre(sync());
    flushMessages();
    EXPECT_EQ(readOut().getText(), "1/8T");
    setFromHost(*processor, "delay_sync", 0.0f);
    flushMessages();
    EXPECT_EQ(readOut().getText(), "104ms");
    EXPECT_EQ(valueInRange(*processor, "delay_time"), 0.3f);
}

TEST_F(DelayPanelTest, ReadOutStartsFromTheParameterUnlessItIsZero)
{
    struct Case
    {
        float time;
        bool sync;
        const char* beforeLoop;
        const char* afterLoop;
    };
    const Case cases[] = {
        {0.3f, false, "550ms", "104ms"},
        {0.0f, false, "550ms", "550ms"}, // the knob never moved
        {0.0f, true, "550ms", "1/32"},   // the sync button did
        {1.0f, true, "550ms", "1Bar"},
    };
    for (const auto& c : cases)
    {
        closeEditor();
        // Each case starts from a newly made processor whose time and sync are set before the
        // editor opens.
        processor.reset();
        makeProcessor();
        setFromHost(*processor, "delay_time", c.time);
        setFromHost(*processor, "delay_sync", c.sync ? 1.0f : 0.0f);
        openEditor();
        // Before the loop runs, the read-out shows 550ms; after the flush it shows the parameter,
        // except when the time is 0 and sync is off.
        EXPECT_EQ(readOut().getText(), c.beforeLoop) << c.time << " " << c.sync;
        flushMessages();
        EXPECT_EQ(readOut().getText(), c.afterLoop) << c.time << " " << c.sync;
    }
}

TEST_F(DelayPanelTest, ClosingRightAfterAChangeLeavesNoUpdateBehind)
{
    openEditor();
    flushMessages();
    // Both changes are made just before closing; after reopening, 0.9 must read 735ms.
    setFromHost(*processor, "delay_time", 0.9f);
    setFromHost(*processor, "vco1_coarse", 0.9f);
    closeEditor();
    flushMessages();
    openEditor();
    flushMessages();
    EXPECT_EQ(readOut().getText(), "735ms");
}

TEST_F(DelayPanelTest, LayoutAt810By630)
{
    openEditor();
    EXPECT_EQ(panel().getBounds(), Bounds(201, 482, 359, 112));
    // The two source buttons sit side by side, and the selector slider covers both of them, from x
    // 68 to 143.
    std::vector<BoundsRow> rows{{{"Filter Mod Source", 0}, {68, 87, 35, 16}},
                                {{"Filter Mod Source", 1}, {107, 87, 35, 16}},
                                {selectorRef, {68, 87, 75, 16}}};
    for (const auto& k : knobs)
        rows.push_back({{k.name}, k.bounds});
    expectBounds(panel(), rows);
    EXPECT_EQ(sync().getBounds(), Bounds(59, 31, 14, 16));
    EXPECT_EQ(onOff().getBounds(), Bounds(6, 8, 39, 18));
    EXPECT_EQ(readOut().getBounds(), Bounds(23, 55, 30, 20));
    auto titles = findAll<juce::Label>(panel(), [](juce::Label& l) { return l.getText() == "DELAY"; });
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->getBounds(), Bounds(122, 7, 82, 25));
}
