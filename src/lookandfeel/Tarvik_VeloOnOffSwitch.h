#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// A sliding on/off switch in the lower half of the button under a caption (the button's name); a
// button named "Sub" reads "SQU" and "TRI" instead of "ON" and "OFF".
class Tarvik_VeloOnOffSwitch : public VornCLAF_Base
{
public:
    Tarvik_VeloOnOffSwitch() = default;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    int getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton,
                        bool isButtonDown) override;
};
