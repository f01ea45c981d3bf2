#pragma once

#include "editor/Tarvik_Gui_base.h"

// The two MIDI-to-parameter modulation slots.
// Message thread only.
class Tarvik_Gui_VeloToParamPanel : public Tarvik_Gui_base
{
public:
    explicit Tarvik_Gui_VeloToParamPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_VeloToParamPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_VeloToParamPanel)
};
