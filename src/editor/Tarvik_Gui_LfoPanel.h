#pragma once

#include "editor/Tarvik_Gui_base.h"

// The LFO section: rate and phase knobs, the title and a read-out of the rate in hertz, which is
// refreshed on the message loop's next turn after the rate knob moves.
// Message thread only.
class Tarvik_Gui_LfoPanel : public Tarvik_Gui_base, public juce::Slider::Listener, public juce::AsyncUpdater
{
public:
    explicit Tarvik_Gui_LfoPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_LfoPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void sliderValueChanged(juce::Slider* slider) override;
    void handleAsyncUpdate() override;

    // The read-out's text for a normalised rate: the rate in hertz rounded down to a tenth.
    static juce::String rateText(float normalisedRate);

private:
    juce::Slider rateKnob;
    juce::Slider phaseKnob;
    juce::Label title;
    juce::Label rateReadOut;
    Attachments attachments;
    // the normalised rate the read-out shows
    float lastShownRate = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_LfoPanel)
};
