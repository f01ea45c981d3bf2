/*
 * Builds the delay panel. Seven knobs, the modulation-source slider, the sync button and the
 * on/off switch are bound to parameters through attachments. A read-out shows the delay time:
 * changes to the time knob or the sync button queue an asynchronous update that reformats the
 * knob's current value. A timer polls the source slider to highlight one of its two buttons. The
 * destructor cancels updates and the timer before clearing the attachments.
 */
#include "editor/Tarvik_Gui_DelayPanel.h"

#include <cmath>
#include <utility>

namespace
{
using Proportions = Tarvik_Gui_base::Proportions;

// How often the source buttons are refreshed from the source slider.
constexpr int selectorTimerPeriodMs = 200;
constexpr int selectorRadioGroup = 1114;

// The listeners tell the time knob and the sync button apart from other sources by these IDs.
const juce::String timeKnobID = "timeknob";
const juce::String syncButtonID = "sync";

const juce::Colour readOutText(0xfff0f0f0);
const juce::Colour readOutBackground(0x00000000);

// The note values of the sync mode, longest first.
const char* const syncTexts[] = {"1Bar", "1/2",   "1/4D", "1/2T", "1/4",   "1/8D",  "1/4T",
                                 "1/8",  "1/16D", "1/8T", "1/16", "1/32D", "1/16T", "1/32"};
// The index of the last entry in syncTexts.
constexpr float lastSyncIndex = 13.0f;

// The free-running time: 30 ms to 1 s on an exponential curve.
constexpr float ln20 = 2.9957323f;
constexpr float shortestSeconds = 0.03f;
constexpr float spanSeconds = 0.97f;

// Layout, in proportions of the panel's width (x, width) and height (y, height).
constexpr Proportions timeBounds{0.018f, 0.36f, 0.18f, 0.18f, true};
constexpr Proportions feedbackBounds{0.3921f, 0.36f, 0.18f, 0.18f, true};
constexpr Proportions mixBounds{0.8f, 0.36f, 0.18f, 0.18f, true};
constexpr Proportions modDepthBounds{0.2301f, 0.33f, 0.12f, 0.12f, true};
constexpr Proportions highPassBounds{0.5597f, 0.5556f, 0.12f, 0.12f, true};
constexpr Proportions lowPassBounds{0.6875f, 0.5556f, 0.12f, 0.12f, true};
constexpr Proportions panBounds{0.6236f, 0.14f, 0.12f, 0.12f, true};
constexpr Proportions firstButtonBounds{0.189f, 0.7778f, 0.0966f, 0.143f};
constexpr float buttonGap = 0.01f;
constexpr Proportions selectorBounds{0.189f, 0.7778f, 0.21f, 0.143f};
constexpr Proportions syncBounds{0.165f, 0.28f, 0.04f, 0.14f};
constexpr Proportions onOffBounds{0.018f, 0.07f, 0.11f, 0.16f};
constexpr Proportions titleBounds{0.34f, 0.06f, 0.2273f, 0.2222f};
// The read-out on the time knob: its size as factors of the knob's, raised by part of the height.
constexpr float readOutWidthFactor = 0.465f, readOutHeightFactor = 0.32f, readOutRaise = 0.062f;
} // namespace

juce::String getDelaySyncText(float value)
{
    // Higher values give longer notes. 1 gives index 0 ("1Bar"), 0 gives 13 ("1/32"), and 0.5
    // gives 6.5, truncated to 6 ("1/4T"). Values outside 0 to 1, such as 1.1, fall outside the
    // table and give "none".
    const int index = static_cast<int>(lastSyncIndex - lastSyncIndex * value);
    if (index < 0 || index >= static_cast<int>(std::size(syncTexts)))
        return "none";
    return syncTexts[index];
}

Tarvik_Gui_DelayPanel::Tarvik_Gui_DelayPanel(juce::AudioProcessorValueTreeState& state)
{
    setUpTitle(title, "DELAY");
    addAndMakeVisible(title);

    // Holds one knob's caption, look, parameter ID and double-click value, so that one loop can
    // set up every knob.
    struct KnobSetting
    {
        juce::Slider& knob;
        const char* caption;
        juce::LookAndFeel& lookAndFeel;
        const char* parameter;
        double doubleClickValue;
    };
    // In order of construction; the time knob first, with the panel as listener.
    const KnobSetting knobs[] = {
        // the default in single precision
        {timeKnob, "Time", lafKnob1, "delay_time", static_cast<double>(0.3f)},
        {feedbackKnob, "FB", lafKnob1, "delay_fb", 0.5},
        {mixKnob, "Mix", lafKnob1, "delay_mix", 0.5},
        {highPassKnob, "HP", lafKnob1, "delay_hp", 0.0},
        {lowPassKnob, "LP", lafKnob1, "delay_lp", 1.0},
        {modDepthKnob, "Mod", lafKnob1, "delay_mod", 0.0},
        {panKnob, "sPan", lafKnob1Bipolar, "delay_pan", 0.5},
    };
    for (const auto& setting : knobs)
    {
        addAndMakeVisible(setting.knob);
        setUpKnob(setting.knob, setting.lookAndFeel, setting.caption);
        if (&setting.knob == &timeKnob)
        {
            // The panel listens before the attachment is made. The attachment's initial show of a
            // non-zero value then reaches sliderValueChanged and queues the first read-out update.
            timeKnob.addListener(this);
            timeKnob.setComponentID(timeKnobID);
        }
        attachments.attach(state, setting.parameter, setting.knob);
    }

    const char* const sourceTexts[] = {"ENV1", "LFO"};
    // Both buttons share one radio group, so at most one is on.
    for (size_t i = 0; i < selectorButtons.size(); ++i)
    {
        setUpSelectorButton(selectorButtons[i], "Filter Mod Source", juce::translate(sourceTexts[i]),
                            selectorRadioGroup);
        addAndMakeVisible(selectorButtons[i]);
    }
    setUpSelectorSlider(selectorSlider, "Delay Mod Source");
    addAndMakeVisible(selectorSlider);
    attachments.attach(state, "delay_modSource", selectorSlider);

    addAndMakeVisible(syncButton);
    // The panel listens so that the read-out switches between milliseconds and note values.
    syncButton.addListener(this);
    syncButton.setComponentID(syncButtonID);
    setUpSwitch(syncButton, lafSynthPanelFlatButton, juce::translate("S"));
    attachments.attach(state, "delay_sync", syncButton);

    addAndMakeVisible(onOffSwitch);
    setUpSwitch(onOffSwitch, lafOnOffSwitch, {});
    attachments.attach(state, "delay_onoff", onOffSwitch);

    // Shown until the first update, which the time attachment has already asked for unless the
    // time is 0.
    setUpReadOut(timeReadOut, readOutText, readOutBackground, "550ms");
    addAndMakeVisible(timeReadOut);

    // After the attachments, which set each knob's return value to its parameter's default.
    for (const auto& setting : knobs)
        setting.knob.setDoubleClickReturnValue(true, setting.doubleClickValue);

    setOpaque(true);
    // Starts polling the source slider.
    startTimer(selectorTimerPeriodMs);
}

Tarvik_Gui_DelayPanel::~Tarvik_Gui_DelayPanel()
{
    // The queued update and the timer are stopped before the attachments and controls go, so
    // neither callback runs during destruction.
    cancelPendingUpdate();
    stopTimer();
    attachments.clear();
}

void Tarvik_Gui_DelayPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_DelayPanel::resized()
{
    // Pairs each child with its proportional bounds. The second source button is left out here.
    const std::pair<juce::Component*, Proportions> layout[] = {
        {&timeKnob, timeBounds},
        {&feedbackKnob, feedbackBounds},
        {&mixKnob, mixBounds},
        {&modDepthKnob, modDepthBounds},
        {&highPassKnob, highPassBounds},
        {&lowPassKnob, lowPassBounds},
        {&panKnob, panBounds},
        {&selectorButtons[0], firstButtonBounds},
        {&selectorSlider, selectorBounds},
        {&syncButton, syncBounds},
        {&onOffSwitch, onOffBounds},
        {&title, titleBounds},
    };
    for (const auto& [child, proportions] : layout)
        child->setBounds(proportionalBounds(proportions));

    // The second button one gap after the first, from three separately rounded values.
    selectorButtons[1].setBounds(selectorButtons[0].getBounds().withX(
        proportionOfWidth(buttonGap) + proportionOfWidth(firstButtonBounds.width) +
        proportionOfWidth(firstButtonBounds.x)));

    // The read-out is sized from the time knob's bounds and raised by a part of the panel's
    // height.
    timeReadOut.setBounds(raisedReadOutBounds(timeKnob.getBounds(), readOutWidthFactor, readOutHeightFactor,
                                              proportionOfHeight(readOutRaise)));
}

void Tarvik_Gui_DelayPanel::timerCallback()
{
    // Reads the slider on each tick and passes in the index shown last, so the buttons follow the
    // slider whatever changed it.
    showSelectorChoice(choiceOfTwo(selectorSlider.getValue()), lastShownSelectorIndex,
                       {&selectorButtons[0], &selectorButtons[1]});
}

void Tarvik_Gui_DelayPanel::sliderValueChanged(juce::Slider* slider)
{
    if (slider == nullptr || slider->getComponentID() != timeKnobID)
        return;
    // Bursts of knob changes end in one read-out update on the message thread.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void Tarvik_Gui_DelayPanel::buttonClicked(juce::Button* button)
{
    if (button == nullptr || button->getComponentID() != syncButtonID)
        return;
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void Tarvik_Gui_DelayPanel::handleAsyncUpdate()
{
    // The knob's value is read when the update runs, not when it was queued, so the text follows
    // the latest value.
    timeReadOut.setText(getDelayTimeText(static_cast<float>(timeKnob.getValue())),
                        juce::dontSendNotification);
}

juce::String Tarvik_Gui_DelayPanel::getDelayTimeText(float value) const
{
    // With sync on, the knob value is shown as a note value instead of a time.
    if (syncButton.getToggleState())
        return getDelaySyncText(value);
    // (e^(v·ln20) − 1)/19 runs from 0 to 1. A value of 0 gives 0.03 s (30 ms), 0.5 gives about
    // 0.207 s, and 1 gives about 1 s. The result is floored to whole milliseconds.
    const float seconds = (std::exp(value * ln20) - 1.0f) / 19.0f * spanSeconds + shortestSeconds;
    return juce::String(std::floor(seconds * 1000.0f)) + "ms";
}
