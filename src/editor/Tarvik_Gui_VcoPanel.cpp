/*
 * Builds one oscillator panel. Its four bipolar knobs, the source selector and the two buttons are
 * bound to parameters whose ids get a "vco1_" or "vco2_" prefix chosen from the panel id. The
 * panel listens only to the coarse knob, and each change schedules an async update that rewrites
 * the semitone read-out drawn over that knob. A horizontal selector slider above two click-through
 * buttons holds the source parameter, and a 100 ms timer copies its value onto the buttons. The
 * destructor cancels the pending update and stops the timer, then drops the attachments before the
 * controls they bind.
 */
#include "editor/Tarvik_Gui_VcoPanel.h"

#include <cmath>

namespace
{
using Proportions = Tarvik_Gui_base::Proportions;

constexpr int selectorTimerPeriodMs = 100;
// Both source buttons share this radio group, so toggling one on turns the other off.
constexpr int selectorRadioGroup = 1111;

struct KnobSetting
{
    const char* caption;
    const char* parameter; // after the "vco1_" or "vco2_" prefix
};

// In the order of the knob array: coarse, fine, modulation depth, pulse width.
constexpr KnobSetting knobSettings[] = {
    {"Coarse", "coarse"}, {"Fine", "fine"}, {"Mod", "modDep"}, {"PW", "pw"}};
// These indices follow the order of knobSettings, because the constructor adds one knob per entry
// in that order.
constexpr int coarseKnob = 0;
constexpr int fineKnob = 1;
constexpr int modDepthKnob = 2;
constexpr int pulseWidthKnob = 3;

// The constructor indexes this by position in captionLabels, so the two must keep the same length.
const char* const captionTexts[] = {"FREQUENCY", "MODULATION", "PULSE WIDTH"};

const juce::Colour readOutText(0xffeeeeee);
const juce::Colour readOutBackground(0x00ffffff);

// Layout, in proportions of the panel's width (x, width) and height (y, height).
constexpr float coarseSize = 0.6f;
constexpr float fineInset = 0.1f;  // the fine knob is the coarse one less this on each side
constexpr float lowerInset = 0.2f; // the lower knobs are the width less this on each side
constexpr float coarseX = 0.005f, coarseY = 0.16f;
constexpr float fineX = 0.57f, fineY = 0.232f;
constexpr float titleCentre = 0.5f, titleY = 0.025f, titleWidth = 0.65f, titleHeight = 0.0805f;
constexpr float lowerKnobX = 0.2f, modDepthY = 0.42f, pulseWidthY = 0.753f;
constexpr Proportions firstButtonBounds{0.0707f, 0.658f, 0.4167f, 0.061f};
constexpr float buttonGap = 0.02f;
constexpr Proportions selectorBounds{0.0707f, 0.658f, 0.85f, 0.061f};
// The read-out on the coarse knob: its size as factors of the knob's, raised by part of the height.
constexpr float readOutWidthFactor = 0.44f, readOutHeightFactor = 0.29f, readOutRaise = 0.023f;

// The number of semitones on each side of the centre value 0.5.
constexpr float semitonesPerHalf = 24.0f;

// The coarse tuning in whole semitones, rounded down, from a knob value.
juce::String coarseTuningText(float value)
{
    // Both halves give (value - 0.5) * 48, from -24 to +24 semitones.
    float semitones = 0.0f;
    // At exactly 0.5 neither branch runs, so the text is 0st.
    if (value > 0.5f)
        semitones = (value - 0.5f) * semitonesPerHalf * 2.0f;
    else if (value < 0.5f)
        semitones = -0.0f - (value - 0.5f) * semitonesPerHalf * -2.0f;
    // std::floor rounds toward minus infinity, so the read-out is not symmetric: 0.74 gives 11.52
    // and shows 11, while 0.26 gives -11.52 and shows -12.
    return juce::String(std::floor(semitones)) + "st";
}
} // namespace

// Any panel id other than "vco1" takes the "vco2_" prefix, but only "vco2" gets the ENV2 source
// name and the VCO2 title; any other id leaves both empty.
Tarvik_Gui_VcoPanel::Tarvik_Gui_VcoPanel(juce::AudioProcessorValueTreeState& state, const juce::String&,
                                         const juce::String& secondSourceText,
                                         juce::Slider::Listener* extraSliderListener,
                                         const juce::String& panelId)
{
    for (size_t i = 0; i < captionLabels.size(); ++i)
    {
        setUpCaptionLabel(captionLabels[i], captionTexts[i]);
        addAndMakeVisible(captionLabels[i]);
    }

    const bool first = panelId == "vco1";
    const juce::String prefix = first ? "vco1_" : "vco2_";
    // The full coarse id, for example "vco2_coarse" for panel "vco2", is also the component id
    // that sliderValueChanged matches on.
    coarseParameterID = prefix + knobSettings[coarseKnob].parameter;

    for (const auto& setting : knobSettings)
    {
        // The OwnedArray takes ownership of each new knob. When an extra listener is given, it
        // hears all four knobs.
        auto* knob = knobs.add(new SnapSlider("snap knob"));
        if (extraSliderListener != nullptr)
            knob->addListener(extraSliderListener);
        setUpKnob(*knob, lafKnob1Bipolar, setting.caption, KnobTag::circle2);
        const juce::String parameterID = prefix + setting.parameter;
        // Only the coarse knob gets this panel as a listener and the component id that
        // sliderValueChanged checks for.
        if (parameterID == coarseParameterID)
        {
            knob->addListener(this);
            knob->setComponentID(coarseParameterID);
        }
        attachments.attach(state, parameterID, *knob);
        addAndMakeVisible(*knob);
    }

    const juce::String firstSourceName = first ? "ENV1" : panelId == "vco2" ? "ENV2" : "";
    for (const auto& text : {firstSourceName, secondSourceText})
    {
        auto* button = selectorButtons.add(new juce::TextButton());
        setUpSelectorButton(*button, "Vco Mod Buttons", juce::translate(text), selectorRadioGroup);
        addAndMakeVisible(*button);
    }

    // It is added after the buttons, so it lies above them and takes the clicks they let through.
    selectorSlider = std::make_unique<SnapSlider2>("Vco Mod Source");
    setUpSelectorSlider(*selectorSlider, "Vco Mod Source");
    addAndMakeVisible(*selectorSlider);
    attachments.attach(state, prefix + "modSource", *selectorSlider);

    setUpTitle(title, first ? "VCO1" : panelId == "vco2" ? "VCO2" : "");
    addAndMakeVisible(title);

    // The read-out shows 0st until the first coarse change is handled.
    setUpReadOut(coarseReadOut, readOutText, readOutBackground, "0st");
    addAndMakeVisible(coarseReadOut);

    setOpaque(true);
    startTimer(selectorTimerPeriodMs);
}

Tarvik_Gui_VcoPanel::~Tarvik_Gui_VcoPanel()
{
    // No read-out update may run once the panel starts going.
    cancelPendingUpdate();
    stopTimer();
    // The attachments go before the knobs and buttons they bind, which are cleared next.
    attachments.clear();
    knobs.clear();
    selectorButtons.clear();
}

void Tarvik_Gui_VcoPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_VcoPanel::resized()
{
    // For a panel 200 pixels wide: s0 = 120, s1 = 120 - 2 × 20 = 80 and s2 = 200 - 2 × 40 = 120.
    // jmax keeps each side from going below zero.
    const int s0 = proportionOfWidth(coarseSize);
    const int s1 = juce::jmax(0, s0 - 2 * proportionOfWidth(fineInset));
    const int s2 = juce::jmax(0, getWidth() - 2 * proportionOfWidth(lowerInset));
    const auto square = [this](float x, float y, int side)
    { return juce::Rectangle<int>(proportionOfWidth(x), proportionOfHeight(y), side, side); };

    knobs.getUnchecked(coarseKnob)->setBounds(square(coarseX, coarseY, s0));
    knobs.getUnchecked(fineKnob)->setBounds(square(fineX, fineY, s1));

    const int titleW = proportionOfWidth(titleWidth);
    title.setBounds(proportionOfWidth(titleCentre) - titleW / 2, proportionOfHeight(titleY), titleW,
                    proportionOfHeight(titleHeight));

    // The read-out reads the coarse knob's bounds, so that knob must be placed before this line.
    coarseReadOut.setBounds(raisedReadOutBounds(knobs.getUnchecked(coarseKnob)->getBounds(),
                                                readOutWidthFactor, readOutHeightFactor,
                                                proportionOfHeight(readOutRaise)));

    knobs.getUnchecked(modDepthKnob)->setBounds(square(lowerKnobX, modDepthY, s2));

    const auto firstButton = proportionalBounds(firstButtonBounds);
    selectorButtons.getUnchecked(0)->setBounds(firstButton);
    // The second button's x is the first button's x plus its width plus a gap; at 200 pixels that
    // is 4 + 83 + 14 = 101.
    selectorButtons.getUnchecked(1)->setBounds(firstButton.withX(proportionOfWidth(buttonGap) +
                                                                 proportionOfWidth(firstButtonBounds.width) +
                                                                 proportionOfWidth(firstButtonBounds.x)));
    selectorSlider->setBounds(proportionalBounds(selectorBounds));

    knobs.getUnchecked(pulseWidthKnob)->setBounds(square(lowerKnobX, pulseWidthY, s2));
}

void Tarvik_Gui_VcoPanel::timerCallback()
{
    // This runs every 100 ms, and nothing is toggled while the choice stays the one last shown.
    showSelectorChoice(choiceOfTwo(selectorSlider->getValue()), lastShownSelectorIndex,
                       {selectorButtons.getUnchecked(0), selectorButtons.getUnchecked(1)});
}

void Tarvik_Gui_VcoPanel::sliderValueChanged(juce::Slider* slider)
{
    // Any slider whose component id is not the coarse id is ignored, so the extra listener's knobs
    // never trigger a read-out update here.
    if (slider == nullptr || slider->getComponentID() != coarseParameterID)
        return;
    // Cancelling and then triggering leaves at most one update pending. That update reads the knob
    // only when it runs, so a burst of drag steps gives one text change at the latest value.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void Tarvik_Gui_VcoPanel::handleAsyncUpdate()
{
    coarseReadOut.setText(coarseTuningText(static_cast<float>(knobs.getUnchecked(coarseKnob)->getValue())),
                          juce::dontSendNotification);
}
