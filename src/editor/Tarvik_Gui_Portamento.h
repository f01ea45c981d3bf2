#pragma once

#include "editor/Tarvik_Gui_base.h"

#include <memory>

// The portamento section: the glide on/off button and the glide-time knob.
// Message thread only.
class Tarvik_Gui_Portamento : public Tarvik_Gui_base
{
public:
    explicit Tarvik_Gui_Portamento(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_Portamento() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<juce::TextButton> onOffButton;
    std::unique_ptr<juce::Slider> timeKnob;
    std::unique_ptr<TarvikSliderAttachment> timeAttachment;
    std::unique_ptr<TarvikButtonAttachment> onOffAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_Portamento)
};
