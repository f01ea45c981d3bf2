#pragma once

#include "editor/Tarvik_Gui_base.h"

// The note-priority section.
// Message thread only.
class Tarvik_Gui_NotePriorityPanel : public Tarvik_Gui_base, public juce::Timer
{
public:
    explicit Tarvik_Gui_NotePriorityPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_NotePriorityPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_NotePriorityPanel)
};
