#pragma once

#include "editor/Tarvik_Gui_base.h"

#include <array>

// The filter and oscillator-mixer section: cutoff, resonance, modulation depth, the low-pass to
// high-pass blend, the three source levels, the modulation-source row (the two texts name the
// sources) and the band-pass switch. Message thread only.
class Tarvik_Gui_VcfPanel : public Tarvik_Gui_base, public juce::Timer
{
public:
    Tarvik_Gui_VcfPanel(juce::AudioProcessorValueTreeState& state, const juce::String& firstSourceText,
                        const juce::String& secondSourceText);
    ~Tarvik_Gui_VcfPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    juce::Slider cutoffKnob;
    juce::Slider resonanceKnob;
    SnapSlider modDepthKnob{"slider"};
    juce::Slider filterOutputKnob;
    SnapSlider vco1LevelKnob{"slider"};
    SnapSlider vco2LevelKnob{"slider"};
    juce::Slider subLevelKnob;
    std::array<juce::TextButton, 2> sourceButtons;
    juce::TextButton bandPassButton;
    SnapSlider2 sourceSelector{{}};
    juce::Label title;
    Attachments attachments;
    int lastShownSelectorIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_VcfPanel)
};
