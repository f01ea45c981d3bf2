#pragma once

#include "editor/Tarvik_Gui_base.h"

// The output section.
// Message thread only.
class Tarvik_Gui_OutputPanel : public Tarvik_Gui_base
{
public:
    explicit Tarvik_Gui_OutputPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_OutputPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_OutputPanel)
};
