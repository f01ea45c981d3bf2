#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// A flat rectangular text button in the smaller bold font; a button named "arrow_left",
// "arrow_right", "arrow_up" or "arrow_down" shows an arrow instead of its text.
class TarvikCLAF_FlatButton : public VornCLAF_Base
{
public:
    TarvikCLAF_FlatButton() = default;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton,
                        bool isButtonDown) override;
};
