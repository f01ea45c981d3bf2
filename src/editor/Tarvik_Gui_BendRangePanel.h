#pragma once

#include "editor/Tarvik_Gui_base.h"

// The pitch-bend range section.
// Message thread only.
class Tarvik_Gui_BendRangePanel : public Tarvik_Gui_base
{
public:
    explicit Tarvik_Gui_BendRangePanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_BendRangePanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_BendRangePanel)
};
