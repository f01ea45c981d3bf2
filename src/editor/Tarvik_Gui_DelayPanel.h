#pragma once

#include "editor/Tarvik_Gui_base.h"

// The delay section.
// Message thread only.
class Tarvik_Gui_DelayPanel : public Tarvik_Gui_base,
                              public juce::Timer,
                              public juce::Slider::Listener,
                              public juce::Button::Listener,
                              public juce::AsyncUpdater
{
public:
    explicit Tarvik_Gui_DelayPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_DelayPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;
    void handleAsyncUpdate() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_DelayPanel)
};
