#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// A flat rectangular text button of the section panels; a button named "arrow_left", "arrow_right",
// "arrow_up" or "arrow_down" shows an arrow instead of its text.
class Tarvik_CLAF_SynthPanelFlatButton : public VornCLAF_Base
{
public:
    Tarvik_CLAF_SynthPanelFlatButton() = default;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton,
                        bool isButtonDown) override;
};
