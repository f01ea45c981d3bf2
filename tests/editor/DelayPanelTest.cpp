#include "SectionPanelTestHelpers.h"

#include "editor/Tarvik_Gui_DelayPanel.h"

using namespace editortest;

namespace
{
using Bounds = juce::Rectangle<int>;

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

class DelayPanelTest : public EditorFixture
{
protected:
    juce::AudioProcessorValueTreeState& state() { return processor->getValueTreeState(); }
    Tarvik_Gui_DelayPanel& panel() { return sectionPanel<Tarvik_Gui_DelayPanel>(*editor); }
    juce::Slider& knob(const char* name)
    {
        return *findControl<juce::Slider>(panel(), name, juce::String(name) == "Time" ? "timeknob" : "");
    }
    juce::Slider& selector() { return *findControl<juce::Slider>(panel(), "Delay Mod Source"); }
    juce::Button& sync() { return *findControl<juce::Button>(panel(), "", "sync"); }
    // The switch is the panel's only button without a name, an ID or a text.
    juce::Button& onOff()
    {
        auto found = findAll<juce::TextButton>(
            panel(), [](juce::TextButton& b)
            { return b.getName().isEmpty() && b.getComponentID().isEmpty() && b.getButtonText().isEmpty(); });
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }
    std::vector<juce::TextButton*> sourceButtons()
    {
        return findByName<juce::TextButton>(panel(), "Filter Mod Source");
    }

    juce::Label& readOut()
    {
        auto& p = panel();
        auto labels = findAll<juce::Label>(
            p, [&](juce::Label& l) { return l.getParentComponent() == &p && l.getText() != "DELAY"; });
        EXPECT_EQ(labels.size(), 1u);
        return *labels.at(0);
    }

    void click(juce::Button& button) { clickMouse(button, button.getLocalBounds().getCentre().toFloat()); }
};
} // namespace

TEST_F(DelayPanelTest, EachControlMovesItsOwnParameterAndFollowsIt)
{
    openEditor();
    for (const auto& k : knobs)
    {
        SCOPED_TRACE(k.parameter);
        auto& control = knob(k.name);
        setFromHost(state(), k.parameter, 0.25f);
        EXPECT_EQ(control.getValue(), 0.25);
        const auto before = allParameterValues(*processor);
        dragKnob(control, 40.0f);
        EXPECT_EQ(changedParameters(*processor, before, allParameterValues(*processor)),
                  juce::StringArray(k.parameter));
        EXPECT_EQ(static_cast<double>(valueInRange(state(), k.parameter)), control.getValue());
    }

    setFromHost(state(), "delay_modSource", 1.0f);
    EXPECT_EQ(selector().getValue(), 1.0);
    auto before = allParameterValues(*processor);
    clickRow(selector(), 0.2f);
    EXPECT_EQ(changedParameters(*processor, before, allParameterValues(*processor)),
              juce::StringArray("delay_modSource"));

    const std::pair<juce::Button*, const char*> switches[] = {{&sync(), "delay_sync"},
                                                              {&onOff(), "delay_onoff"}};
    for (const auto& [button, id] : switches)
    {
        setFromHost(state(), id, 1.0f);
        EXPECT_TRUE(button->getToggleState()) << id;
        setFromHost(state(), id, 0.0f);
        EXPECT_FALSE(button->getToggleState()) << id;
        before = allParameterValues(*processor);
        click(*button);
        EXPECT_EQ(changedParameters(*processor, before, allParameterValues(*processor)),
                  juce::StringArray(id));
        EXPECT_EQ(valueInRange(state(), id), 1.0f) << id;
    }
    EXPECT_EQ(sync().getButtonText(), "S");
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
            expectControlsShowTheirParameters(state(), controls, step);
            EXPECT_EQ(readOut().getText(), panel().getDelayTimeText(valueInRange(state(), "delay_time")))
                << step;
            const size_t lit = valueInRange(state(), "delay_modSource") == 0.0f ? 0 : 1;
            auto buttons = sourceButtons();
            EXPECT_TRUE(runMessageLoopUntil([&] { return buttons.at(lit)->getToggleState(); })) << step;
        });
}

TEST_F(DelayPanelTest, DoubleClickValues)
{
    openEditor();
    for (const auto& k : knobs)
    {
        auto& control = knob(k.name);
        EXPECT_EQ(control.getDoubleClickReturnValue(), k.doubleClickValue) << k.name;
        setFromHost(state(), k.parameter, k.doubleClickValue > 0.6 ? 0.2f : 0.8f);
        doubleClick(control);
        EXPECT_EQ(valueInRange(state(), k.parameter), static_cast<float>(k.doubleClickValue)) << k.name;
    }
    setFromHost(state(), "delay_modSource", 1.0f);
    doubleClick(selector());
    EXPECT_EQ(valueInRange(state(), "delay_modSource"), 0.0f);
}

TEST_F(DelayPanelTest, SelectorRowChoosesByClickAndShowsTheValue)
{
    openEditor();
    auto buttons = sourceButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getButtonText(), "ENV1");
    EXPECT_EQ(buttons[1]->getButtonText(), "LFO");
    EXPECT_EQ(buttons[0]->getRadioGroupId(), 1114);
    const auto lit = [&](size_t index)
    {
        return runMessageLoopUntil(
            [&] { return buttons[index]->getToggleState() && !buttons[1 - index]->getToggleState(); });
    };
    auto& row = selector();
    struct Step
    {
        float fraction; // a click at this fraction of the row's width, or a host value when negative
        float hostValue;
        float expected;
        size_t litButton;
    };
    const Step steps[] = {
        {0.25f, 0.0f, 0.0f, 0}, {0.75f, 0.0f, 1.0f, 1}, // left then right half
        {0.1f, 0.0f, 0.0f, 0},  {0.9f, 0.0f, 1.0f, 1},
        {-1.0f, 0.0f, 0.0f, 0}, {-1.0f, 0.3f, 0.3f, 1}, // between the choices: "LFO"
        {-1.0f, 0.0f, 0.0f, 0},
    };
    for (const auto& step : steps)
    {
        if (step.fraction >= 0.0f)
            clickRow(row, step.fraction);
        else
            setFromHost(state(), "delay_modSource", step.hostValue);
        EXPECT_EQ(valueInRange(state(), "delay_modSource"), step.expected) << step.fraction;
        EXPECT_TRUE(lit(step.litButton)) << step.fraction;
    }
    // A drag across the row snaps to a whole choice.
    const float y = static_cast<float>(row.getHeight()) * 0.5f;
    dragMouse(
        row, {5.0f, y},
        {{static_cast<float>(row.getWidth()) * 0.4f, y}, {static_cast<float>(row.getWidth()) - 5.0f, y}});
    EXPECT_EQ(valueInRange(state(), "delay_modSource"), 1.0f);
    for (auto* button : buttons)
        EXPECT_EQ(panel().getComponentAt(button->getBounds().getCentre()), &row);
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
    const Case cases[] = {
        {false, 0.0f, "30ms"},   {false, 0.1f, "47ms"},    {false, 0.3f, "104ms"}, {false, 0.5f, "207ms"},
        {false, 0.75f, "461ms"}, {false, 1.0f, "1000ms"},  {true, 1.0f, "1Bar"},   {true, 0.5f, "1/4T"},
        {true, 0.077f, "1/32D"}, {true, 0.0769f, "1/16T"}, {true, 0.0f, "1/32"},   {true, 0.9231f, "1Bar"},
        {true, 0.923f, "1/2"},   {true, 0.8f, "1/4D"},     {true, 0.3f, "1/8T"},
    };
    for (const auto& c : cases)
    {
        setFromHost(state(), "delay_sync", c.sync ? 1.0f : 0.0f);
        setFromHost(state(), "delay_time", c.value);
        flushMessages();
        EXPECT_EQ(readOut().getText(), c.text) << c.sync << " " << c.value;
    }

    // Every index of the knob's range has its note value.
    const char* const noteValues[] = {"1Bar", "1/2",   "1/4D", "1/2T", "1/4",   "1/8D",  "1/4T",
                                      "1/8",  "1/16D", "1/8T", "1/16", "1/32D", "1/16T", "1/32"};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(getDelaySyncText((12.5f - static_cast<float>(i)) / 13.0f), noteValues[i]) << i;
    EXPECT_EQ(getDelaySyncText(-0.1f), "none");
    EXPECT_EQ(getDelaySyncText(1.1f), "none");
}

TEST_F(DelayPanelTest, SyncSwitchesTheReadOutAtOnce)
{
    openEditor();
    flushMessages();
    EXPECT_EQ(readOut().getText(), "104ms");
    click(sync());
    flushMessages();
    EXPECT_EQ(readOut().getText(), "1/8T");
    setFromHost(state(), "delay_sync", 0.0f);
    flushMessages();
    EXPECT_EQ(readOut().getText(), "104ms");
    EXPECT_EQ(valueInRange(state(), "delay_time"), 0.3f);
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
        processor.reset();
        makeProcessor();
        setFromHost(state(), "delay_time", c.time);
        setFromHost(state(), "delay_sync", c.sync ? 1.0f : 0.0f);
        openEditor();
        EXPECT_EQ(readOut().getText(), c.beforeLoop) << c.time << " " << c.sync;
        flushMessages();
        EXPECT_EQ(readOut().getText(), c.afterLoop) << c.time << " " << c.sync;
    }
}

TEST_F(DelayPanelTest, ClosingRightAfterAChangeLeavesNoUpdateBehind)
{
    openEditor();
    flushMessages();
    setFromHost(state(), "delay_time", 0.9f);
    setFromHost(state(), "vco1_coarse", 0.9f);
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
    for (const auto& k : knobs)
        EXPECT_EQ(knob(k.name).getBounds(), k.bounds) << k.name;
    auto buttons = sourceButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getBounds(), Bounds(68, 87, 35, 16));
    EXPECT_EQ(buttons[1]->getBounds(), Bounds(107, 87, 35, 16));
    EXPECT_EQ(selector().getBounds(), Bounds(68, 87, 75, 16));
    EXPECT_EQ(sync().getBounds(), Bounds(59, 31, 14, 16));
    EXPECT_EQ(onOff().getBounds(), Bounds(6, 8, 39, 18));
    EXPECT_EQ(readOut().getBounds(), Bounds(23, 55, 30, 20));
    auto titles = findAll<juce::Label>(panel(), [](juce::Label& l) { return l.getText() == "DELAY"; });
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->getBounds(), Bounds(122, 7, 82, 25));
}
