#pragma once

#include "editor/Tarvik_Gui_base.h"

#include <memory>

// The output section: pan (with a centre detent), drive and volume knobs, the limiter switch
// and the title. Message thread only.
class Tarvik_Gui_OutputPanel : public Tarvik_Gui_base
{
public:
    explicit Tarvik_Gui_OutputPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_OutputPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<SnapSlider> panKnob;
    std::unique_ptr<juce::Slider> volumeKnob;
    std::unique_ptr<juce::Slider> driveKnob;
    std::unique_ptr<juce::TextButton> limiterSwitch;
    juce::Label title;
    Attachments attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_OutputPanel)
};
