#pragma once

#include "editor/Tarvik_Gui_base.h"

#include <memory>

// The note-priority section: a row of three choices (latest, high, low) under an invisible
// snapping slider that carries the parameter; the timer lights the chosen button.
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
    std::unique_ptr<juce::TextButton> latestButton;
    std::unique_ptr<juce::TextButton> highButton;
    std::unique_ptr<juce::TextButton> lowButton;
    std::unique_ptr<SnapSlider3> selector;
    Attachments attachments;
    int lastShownIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_NotePriorityPanel)
};
