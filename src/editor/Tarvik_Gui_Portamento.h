#pragma once

#include "editor/Tarvik_Gui_base.h"

// The portamento section.
// Message thread only.
class Tarvik_Gui_Portamento : public Tarvik_Gui_base
{
public:
    explicit Tarvik_Gui_Portamento(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_Portamento() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_Portamento)
};
