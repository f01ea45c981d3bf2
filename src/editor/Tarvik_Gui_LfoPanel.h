#pragma once

#include "editor/Tarvik_Gui_base.h"

// The LFO section.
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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_LfoPanel)
};
