#pragma once

#include "editor/Tarvik_Gui_base.h"

// The filter and oscillator-mixer section; the two texts name the filter's modulation sources.
// Message thread only.
class Tarvik_Gui_VcfPanel : public Tarvik_Gui_base, public juce::Timer
{
public:
    Tarvik_Gui_VcfPanel(juce::AudioProcessorValueTreeState& state, const juce::String& firstSourceText,
                        const juce::String& secondSourceText);
    ~Tarvik_Gui_VcfPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_VcfPanel)
};
