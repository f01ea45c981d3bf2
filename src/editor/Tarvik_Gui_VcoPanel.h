#pragma once

#include "editor/Tarvik_Gui_base.h"

#include <array>
#include <memory>

// One oscillator's section; the panel id ("vco1" or "vco2") selects its parameters. The first
// source text is not used (the id decides the first source's name); the second names the
// second source; the extra listener (may be null) is told of every knob change.
// Four bipolar knobs with a centre detent, a two-choice modulation-source row, and a read-out of
// the coarse tuning in semitones. Message thread only.
class Tarvik_Gui_VcoPanel : public Tarvik_Gui_base,
                            public juce::Timer,
                            public juce::Slider::Listener,
                            public juce::AsyncUpdater
{
public:
    Tarvik_Gui_VcoPanel(juce::AudioProcessorValueTreeState& state, const juce::String& firstSourceText,
                        const juce::String& secondSourceText, juce::Slider::Listener* extraSliderListener,
                        const juce::String& panelId);
    ~Tarvik_Gui_VcoPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void sliderValueChanged(juce::Slider* slider) override;
    void handleAsyncUpdate() override;

private:
    // coarse, fine, modulation depth, pulse width
    juce::OwnedArray<SnapSlider> knobs;
    juce::OwnedArray<juce::TextButton> selectorButtons;
    std::unique_ptr<SnapSlider2> selectorSlider;
    // Made as the section always had them, but given no size: they show nothing.
    std::array<juce::Label, 3> captionLabels;
    juce::Label title;
    juce::Label coarseReadOut;
    Attachments attachments;
    int lastShownSelectorIndex = -1;
    juce::String coarseParameterID;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_VcoPanel)
};
