#pragma once

#include "editor/Tarvik_Gui_base.h"

#include <array>
#include <memory>

// The octave-transpose section: a row of five choices (-2 to +2 octaves) under an invisible
// snapping slider that carries the parameter; the timer lights the chosen button.
// Message thread only.
class Tarvik_Gui_transpPanel : public Tarvik_Gui_base, public juce::Timer
{
public:
    explicit Tarvik_Gui_transpPanel(juce::AudioProcessorValueTreeState& state);
    ~Tarvik_Gui_transpPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    static constexpr int numChoices = 5;

private:
    std::array<std::unique_ptr<juce::TextButton>, numChoices> buttons;
    std::unique_ptr<SnapSlider_Transp> selector;
    std::unique_ptr<TarvikSliderAttachment> selectorAttachment;
    int lastShownIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_Gui_transpPanel)
};
