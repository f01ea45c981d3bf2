#pragma once

#include "editor/Tarvik_Gui_base.h"

// The octave-transpose section.
// Message thread only.
class Tarvik_Gui_transpPanel : public Tarvik_Gui_base, public juce::Timer
{
public:
    explicit Tarvik_Gui_transpPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_transpPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_transpPanel)
};
