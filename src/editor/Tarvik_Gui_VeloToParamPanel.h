#pragma once

#include "editor/Tarvik_Gui_base.h"

#include <array>
#include <memory>

// The two MIDI-to-parameter modulation slots, side by side: each a source menu, a target menu
// and a depth knob with a centre detent. Message thread only.
class Tarvik_Gui_VeloToParamPanel : public Tarvik_Gui_base
{
public:
    explicit Tarvik_Gui_VeloToParamPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_VeloToParamPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<SnapSlider> depth1Knob;
    std::unique_ptr<juce::ComboBox> source1Menu;
    std::unique_ptr<juce::ComboBox> target1Menu;
    std::unique_ptr<SnapSlider> depth2Knob;
    std::unique_ptr<juce::ComboBox> source2Menu;
    std::unique_ptr<juce::ComboBox> target2Menu;
    Attachments attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_VeloToParamPanel)
};
