#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// A flat rectangular button that reads "ON" or "OFF" by its toggle state, whatever its text.
class Tarvik_CLAF_FlatOnOffButton : public VornCLAF_Base
{
public:
    Tarvik_CLAF_FlatOnOffButton() = default;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton,
                        bool isButtonDown) override;
};
