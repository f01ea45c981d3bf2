#pragma once

#include "editor/Tarvik_Gui_base.h"

#include <array>

// The note value that a delay-time knob value stands for with sync on: "1Bar" at the top,
// down to "1/32" at 0.
juce::String getDelaySyncText(float value);

// The delay section: time, feedback, mix, its filters, modulation depth and pan, the
// modulation-source row, the sync button and the on/off switch, and a read-out of the time in
// milliseconds or, with sync on, as a note value. Message thread only.
class Tarvik_Gui_DelayPanel : public Tarvik_Gui_base,
                              public juce::Timer,
                              public juce::Slider::Listener,
                              public juce::Button::Listener,
                              public juce::AsyncUpdater
{
public:
    explicit Tarvik_Gui_DelayPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_DelayPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;
    void handleAsyncUpdate() override;

    // The read-out's text for a time knob value, in the form the sync button chooses.
    juce::String getDelayTimeText(float value) const;

private:
    juce::Slider timeKnob;
    juce::Slider modDepthKnob;
    juce::Slider feedbackKnob;
    juce::Slider highPassKnob;
    juce::Slider lowPassKnob;
    juce::Slider mixKnob;
    juce::Slider panKnob;
    std::array<juce::TextButton, 2> selectorButtons;
    juce::TextButton syncButton;
    juce::TextButton onOffSwitch;
    SnapSlider2 selectorSlider{"slider"};
    juce::Label timeReadOut;
    juce::Label title;
    Attachments attachments;
    int lastShownSelectorIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_DelayPanel)
};
