#pragma once

#include "editor/Tarvik_Gui_base.h"

// The play modes: retrigger, filter tracking and LFO reset.
// Message thread only.
class Tarvik_Gui_ControlModesPanel : public Tarvik_Gui_base
{
public:
    explicit Tarvik_Gui_ControlModesPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_ControlModesPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_ControlModesPanel)
};
