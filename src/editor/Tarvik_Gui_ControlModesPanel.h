#pragma once

#include "editor/Tarvik_Gui_base.h"

#include <memory>

// The play modes: retrigger, filter tracking and LFO reset, each an on/off button.
// Message thread only.
class Tarvik_Gui_ControlModesPanel : public Tarvik_Gui_base
{
public:
    explicit Tarvik_Gui_ControlModesPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_ControlModesPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<juce::TextButton> retriggerToggle;
    std::unique_ptr<juce::TextButton> filterTrackToggle;
    std::unique_ptr<juce::TextButton> lfoResetToggle;
    Attachments attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_ControlModesPanel)
};
