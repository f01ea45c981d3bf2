#pragma once

#include "editor/Tarvik_Gui_base.h"

// One oscillator's section; the panel id ("vco1" or "vco2") selects its parameters. The first
// source text is not used (the id decides the first source's name); the second names the
// second source; the extra listener (may be null) is told of every knob change.
// Message thread only.
class Tarvik_Gui_VcoPanel : public Tarvik_Gui_base,
                            public juce::Timer,
                            public juce::Slider::Listener,
                            public juce::AsyncUpdater
{
public:
    Tarvik_Gui_VcoPanel(juce::AudioProcessorValueTreeState& state, const juce::String& firstSourceText,
                        const juce::String& secondSourceText, juce::Slider::Listener* extraSliderListener,
                        const juce::String& panelId);
    ~Tarvik_Gui_VcoPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void sliderValueChanged(juce::Slider* slider) override;
    void handleAsyncUpdate() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_VcoPanel)
};
