/*
 * Tests that controls bound to parameters show their parameter and set it, both the open editor's
 * own controls and a set of section-panel kinds built here in BoundControls. The fixture opens the
 * editor first, then binds BoundControls to the processor's value tree state, and tears down in
 * the reverse order. Each test changes parameters in one way (program calls, a host state restore,
 * another thread, mouse input, undo and redo), runs flushMessages so queued updates reach the
 * controls, and then compares the controls with their parameters. The undo tests clear the history
 * first and settle the value tree between steps, so that each user action can be counted as its
 * own transaction.
 */
#include "EditorTestHelpers.h"

#include "editor/Tarvik_Gui_Main.h"
#include "editor/Tarvik_Gui_base.h"

#include <thread>

using namespace editortest;

namespace
{
// Controls of the kinds the section panels bind, on parameters that randomise, reset, restore
// and undo change (the main panel's own controls sit on parameters that randomise and reset
// leave alone).
class BoundControls : public juce::Component
{
public:
    // Items and click-toggling are set up before the attach calls, so that each attachment binds a
    // control that already has its final items and behaviour.
    explicit BoundControls(juce::AudioProcessorValueTreeState& state)
    {
        for (juce::Slider* slider :
             {static_cast<juce::Slider*>(&coarse), static_cast<juce::Slider*>(&modSource),
              static_cast<juce::Slider*>(&transpose), &delayTime})
        {
            // There is no text box, so the track spans the whole width; the drag and click tests
            // pick their x positions against that width.
            slider->setSliderStyle(juce::Slider::LinearHorizontal);
            slider->setTextBoxStyle(juce::Slider::NoTextBox, true, 20, 20);
            addAndMakeVisible(*slider);
        }
        // bendRange gets ids 1..12; expectComboBox compares the item index (0..11) with the
        // parameter's value, so index 3 stands for 3.0.
        for (int i = 1; i <= 12; ++i)
            bendRange.addItem(juce::String(i), i);
        for (int i = 0; i < 6; ++i)
            modSource1.addItem("source " + juce::String(i), i + 1);
        // With click-toggling on, triggerClick flips delay_sync from 0 to 1 in the click test.
        for (auto* button : {&delaySync, &delayOnOff})
            button->setClickingTogglesState(true);

        attachments.attach(state, "vco1_coarse", coarse);
        attachments.attach(state, "vcf_modSource", modSource);
        attachments.attach(state, "transp", transpose);
        attachments.attach(state, "delay_time", delayTime);
        attachments.attach(state, "delay_sync", delaySync);
        attachments.attach(state, "delay_onoff", delayOnOff);
        attachments.attach(state, "bendrange", bendRange);
        attachments.attach(state, "midiMod_source1", modSource1);

        // Only coarse gets bounds here, 200 by 20; the selector test gives transpose its own
        // bounds.
        setSize(200, 80);
        coarse.setBounds(0, 0, 200, 20);
    }

    // The bindings are cleared in the destructor body, which runs before any member control is
    // destroyed.
    ~BoundControls() override { attachments.clear(); }

    juce::Slider coarse;
    Tarvik_Gui_base::SnapSlider2 modSource{"mod source"};
    Tarvik_Gui_base::SnapSlider_Transp transpose{"transpose"};
    juce::Slider delayTime;
    juce::TextButton delaySync;
    juce::TextButton delayOnOff;
    juce::ComboBox bendRange;
    juce::ComboBox modSource1;
    Tarvik_Gui_base::Attachments attachments;
};

class AttachmentTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor();
        // The controls are built after openEditor, so the editor and BoundControls are bound to
        // the same processor state.
        controls = std::make_unique<BoundControls>(processor->getValueTreeState());
    }

    void TearDown() override
    {
        // The controls and their attachments go first, before the base fixture's teardown runs.
        controls.reset();
        EditorFixture::TearDown();
    }

    // Converts the normalised 0..1 value into the parameter's own range; bendrange, for example,
    // gives 0..11.
    float valueInRange(const juce::String& id) const
    {
        auto* parameter = processor->getValueTreeState().getParameter(id);
        return parameter->convertFrom0to1(parameter->getValue());
    }

    void expectSlider(const juce::Slider& slider, const juce::String& id) const
    {
        EXPECT_EQ(slider.getValue(), static_cast<double>(valueInRange(id))) << id;
    }

    void expectButton(const juce::Button& button, const juce::String& id) const
    {
        // A button counts as on from 0.5 upwards in the parameter's range.
        EXPECT_EQ(button.getToggleState(), valueInRange(id) >= 0.5f) << id;
    }

    void expectComboBox(const juce::ComboBox& comboBox, const juce::String& id) const
    {
        // The value is rounded to the nearest index: 8.8 gives index 9.
        EXPECT_EQ(comboBox.getSelectedItemIndex(), juce::roundToInt(valueInRange(id))) << id;
    }

    // Every bound control, the editor's and the test's, shows its parameter's value.
    void expectEveryControlEqualsItsParameter() const
    {
        // The editor's own controls are found by name; the asserted counts make sure each name
        // matches exactly the expected controls before they are indexed.
        auto& window = *editor;
        auto sync = findByName<juce::Button>(window, "Sync");
        ASSERT_EQ(sync.size(), 1u);
        expectButton(*sync.front(), "osc_sync");
        auto selector = findByName<juce::Slider>(window, "Sub Osc Waveform");
        ASSERT_EQ(selector.size(), 1u);
        expectSlider(*selector.front(), "subosc_waveform");
        auto mainPanels = findAll<Tarvik_Gui_Main>(window, [](auto&) { return true; });
        ASSERT_EQ(mainPanels.size(), 1u);
        auto menus = findChildrenByName<juce::ComboBox>(*mainPanels.front(), "new combo box");
        ASSERT_EQ(menus.size(), 2u);
        expectComboBox(*menus[0], "cc1_menu");
        expectComboBox(*menus[1], "cc2_menu");
        auto switches = findByName<juce::Button>(window, "Randomize Setting Button");
        ASSERT_EQ(switches.size(), 7u);
        // The seven switches are matched to these IDs in the order findByName returns them.
        const char* const switchIDs[] = {"rnd_onoff_vco1", "rnd_onoff_vco2", "rnd_onoff_vcf",
                                         "rnd_onoff_env1", "rnd_onoff_env2", "rnd_onoff_lfo",
                                         "rnd_onoff_delay"};
        for (size_t i = 0; i < 7; ++i)
            expectButton(*switches[i], switchIDs[i]);

        expectSlider(controls->coarse, "vco1_coarse");
        expectSlider(controls->modSource, "vcf_modSource");
        expectSlider(controls->transpose, "transp");
        expectSlider(controls->delayTime, "delay_time");
        expectButton(controls->delaySync, "delay_sync");
        expectButton(controls->delayOnOff, "delay_onoff");
        expectComboBox(controls->bendRange, "bendrange");
        expectComboBox(controls->modSource1, "midiMod_source1");
    }

    // Lets the value tree take pending parameter changes (its own timer), so that the undo
    // manager has recorded them.
    void settleValueTree() { editortest::settleValueTree(processor->getValueTreeState()); }

    std::unique_ptr<BoundControls> controls;
};
} // namespace

TEST_F(AttachmentTest, ControlsStartAtTheirParameters)
{
    expectEveryControlEqualsItsParameter();
    // A knob's double-click returns to its parameter's default.
    EXPECT_TRUE(controls->coarse.isDoubleClickReturnEnabled());
    // The coarse knob's default is 0.5; transpose returns to 2, the middle of its range 0..4.
    EXPECT_EQ(controls->coarse.getDoubleClickReturnValue(), 0.5);
    EXPECT_EQ(controls->transpose.getDoubleClickReturnValue(), 2.0);
    EXPECT_EQ(controls->transpose.getMaximum(), 4.0);
}

TEST_F(AttachmentTest, ProgramMadeChangesReachEveryControl)
{
    auto& model = *processor;

    // Both arguments of randomizeOrReset are run, followed by a full reset.
    model.randomizeOrReset(false);
    flushMessages();
    expectEveryControlEqualsItsParameter();

    model.randomizeOrReset(true);
    flushMessages();
    expectEveryControlEqualsItsParameter();

    model.resetAllToDefault();
    flushMessages();
    expectEveryControlEqualsItsParameter();

    // A host state restore (the state of another instance with other values).
    {
        // The other instance maps each normalised value v to 1 - 0.75v (0 becomes 1, 1 becomes
        // 0.25), and its saved state is then loaded into the tested processor.
        TarvikAudioProcessor other;
        for (int i = 0; i < ParamDefinitionTable::numParameters; ++i)
            other.setParameterByIndex(i, 1.0f - other.getParameterByIndex(i) * 0.75f);
        juce::MemoryBlock state;
        other.getStateInformation(state);
        model.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    }
    flushMessages();
    expectEveryControlEqualsItsParameter();
    EXPECT_EQ(controls->modSource.getValue(), 1.0);

    // Undo and redo of the changes above.
    settleValueTree();
    // The randomisation, reset and restore above are now in the undo history.
    ASSERT_TRUE(model.undoManager->canUndo());
    model.undo();
    flushMessages();
    expectEveryControlEqualsItsParameter();
    model.redo();
    flushMessages();
    expectEveryControlEqualsItsParameter();
}

TEST_F(AttachmentTest, ChangesFromAnotherThreadReachTheControlsOnTheMessageThread)
{
    auto& state = processor->getValueTreeState();
    // setValue runs off the message thread; after join, flushMessages delivers the queued updates
    // to the controls.
    std::thread other(
        [&state]
        {
            for (const char* id :
                 {"vco1_coarse", "vcf_modSource", "transp", "delay_sync", "bendrange", "osc_sync",
                  "subosc_waveform", "cc1_menu", "cc2_menu", "rnd_onoff_vcf", "midiMod_source1"})
                state.getParameter(id)->setValue(0.8f);
        });
    other.join();
    flushMessages();
    expectEveryControlEqualsItsParameter();
    EXPECT_EQ(controls->bendRange.getSelectedItemIndex(), 9); // 0.8 of 0..11 is 8.8
}

TEST_F(AttachmentTest, UserDragIsOneUndoTransaction)
{
    auto& model = *processor;
    // Starting from an empty history, one undo must bring back the value from before the drag and
    // leave nothing more to undo.
    settleValueTree();
    model.undoManager->clearUndoHistory();
    const float before = valueInRange("vco1_coarse");

    // A press at x 10 and three moves towards the right end form one gesture.
    dragMouse(controls->coarse, {10.0f, 10.0f}, {{60.0f, 10.0f}, {120.0f, 10.0f}, {170.0f, 12.0f}});
    const float after = valueInRange("vco1_coarse");
    EXPECT_NE(after, before);
    expectEveryControlEqualsItsParameter();

    settleValueTree();
    ASSERT_TRUE(model.undoManager->canUndo());
    model.undo();
    flushMessages();
    EXPECT_EQ(valueInRange("vco1_coarse"), before);
    // The whole drag was one transaction, so a single undo empties the history.
    EXPECT_FALSE(model.undoManager->canUndo());
    expectEveryControlEqualsItsParameter();

    model.redo();
    flushMessages();
    EXPECT_EQ(valueInRange("vco1_coarse"), after);
    expectEveryControlEqualsItsParameter();
}

TEST_F(AttachmentTest, UserClickAndPickAreOneUndoTransactionEach)
{
    auto& model = *processor;
    settleValueTree();
    model.undoManager->clearUndoHistory();

    controls->delaySync.triggerClick();
    flushMessages();
    EXPECT_EQ(valueInRange("delay_sync"), 1.0f);
    // Settling between the click and the pick keeps them as two separate transactions.
    settleValueTree();

    // A synchronous notification sets the parameter at once: index 3 gives the value 3.
    controls->bendRange.setSelectedItemIndex(3, juce::sendNotificationSync);
    EXPECT_EQ(valueInRange("bendrange"), 3.0f);
    settleValueTree();

    model.undo();
    flushMessages();
    // The first undo only takes back the pick, returning bendrange to 11; delay_sync is still 1.
    EXPECT_EQ(valueInRange("bendrange"), 11.0f);
    EXPECT_EQ(valueInRange("delay_sync"), 1.0f);
    model.undo();
    flushMessages();
    EXPECT_EQ(valueInRange("delay_sync"), 0.0f);
    EXPECT_FALSE(model.undoManager->canUndo());
    expectEveryControlEqualsItsParameter();
}

TEST_F(AttachmentTest, WheelMoveIsAnUndoTransactionOfItsOwn)
{
    auto& model = *processor;
    settleValueTree();
    model.undoManager->clearUndoHistory();

    // An earlier transaction is put in place so that undoing the wheel move can be shown to leave
    // the click alone.
    controls->delaySync.triggerClick();
    flushMessages();
    settleValueTree();

    const float before = valueInRange("vco1_coarse");
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = 0.5f;
    const juce::Point<float> centre{10.0f, 10.0f};
    const auto now = juce::Time::getCurrentTime();
    // A mouse event with no buttons at the knob's point (10, 10), used together with a wheel delta
    // of 0.5.
    const juce::MouseEvent noButtons(
        juce::Desktop::getInstance().getMainMouseSource(), centre, {},
        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
        juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
        juce::MouseInputSource::defaultTiltY, &controls->coarse, &controls->coarse, now, centre, now, 0,
        false);
    controls->coarse.mouseWheelMove(noButtons, wheel);
    EXPECT_NE(valueInRange("vco1_coarse"), before);
    settleValueTree();

    model.undo();
    flushMessages();
    EXPECT_EQ(valueInRange("vco1_coarse"), before);
    // Only the wheel move was undone; the click's delay_sync is still 1.
    EXPECT_EQ(valueInRange("delay_sync"), 1.0f);
    expectEveryControlEqualsItsParameter();
}

TEST_F(AttachmentTest, SelectorClickSetsAWholeChoice)
{
    auto& selector = controls->transpose;
    // Transpose is placed below coarse; a click at x 100 of 200 lands in the middle of 0..4, which
    // is 2.
    selector.setBounds(0, 20, 200, 20);
    clickMouse(selector, {100.0f, 10.0f});
    EXPECT_EQ(valueInRange("transp"), std::floor(valueInRange("transp")));
    EXPECT_EQ(selector.getValue(), static_cast<double>(valueInRange("transp")));
    EXPECT_EQ(valueInRange("transp"), 2.0f);
}

TEST_F(AttachmentTest, DoubleClickReturnsToTheDefaultInOneTransaction)
{
    auto& model = *processor;
    // The slider shows the single-precision 0.8 widened to double, 0.800000011920929.
    processor->getValueTreeState().getParameter("vco1_coarse")->setValueNotifyingHost(0.8f);
    flushMessages();
    EXPECT_EQ(controls->coarse.getValue(), 0.800000011920929);
    settleValueTree();
    model.undoManager->clearUndoHistory();

    const juce::Point<float> centre{100.0f, 10.0f};
    // The helper builds an event with a click count of 2 at the knob's centre.
    controls->coarse.mouseDoubleClick(mouseEvent(controls->coarse, centre, centre, 2));
    EXPECT_EQ(valueInRange("vco1_coarse"), 0.5f);
    settleValueTree();
    model.undo();
    flushMessages();
    // A single undo brings back 0.8 and leaves the history empty.
    EXPECT_EQ(valueInRange("vco1_coarse"), 0.8f);
    EXPECT_FALSE(model.undoManager->canUndo());
    expectEveryControlEqualsItsParameter();
}

// Parameters keep changing on another thread while editors open and close: no control is
// touched after its editor has gone.
TEST_F(AttachmentTest, EditorsOpenAndCloseWhileAnotherThreadChangesParameters)
{
    // The test starts with no editor and no bound controls while the thread is started.
    controls.reset();
    closeEditor();
    std::atomic<bool> running{true};
    auto& state = processor->getValueTreeState();
    std::thread other(
        [&]
        {
            // A fixed seed makes the run repeat the same values.
            juce::Random random(7);
            while (running.load())
                for (const char* id :
                     {"osc_sync", "subosc_waveform", "cc1_menu", "rnd_onoff_lfo", "vco1_coarse"})
                    state.getParameter(id)->setValue(random.nextFloat());
        });
    // Twelve rounds of opening, binding, running the loop, unbinding and closing, all while the
    // other thread keeps writing.
    for (int round = 0; round < 12; ++round)
    {
        openEditor();
        controls = std::make_unique<BoundControls>(state);
        runMessageLoop(10);
        controls.reset();
        closeEditor();
        runMessageLoop(5);
    }
    // The thread is stopped and joined before the final check, so the parameters stop changing.
    running.store(false);
    other.join();
    flushMessages();

    // A fresh editor and fresh controls must show the last values the thread wrote.
    openEditor();
    controls = std::make_unique<BoundControls>(state);
    expectEveryControlEqualsItsParameter();
}
