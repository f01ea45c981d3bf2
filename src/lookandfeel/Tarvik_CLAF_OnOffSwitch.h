#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// A sliding on/off switch: a dark rounded body with a light knob at the right when on, at the left
// when off, and "ON" or "OFF" beside the knob.
class Tarvik_CLAF_OnOffSwitch : public VornCLAF_Base
{
public:
    Tarvik_CLAF_OnOffSwitch() = default;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    int getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton,
                        bool isButtonDown) override;
};
