#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// The outlined toggle buttons that choose which parameter groups the randomiser changes: light
// outline and text when on, dark when off, no fill.
class VornCLAF_RndOptionButton : public VornCLAF_Base
{
public:
    VornCLAF_RndOptionButton() = default;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton,
                        bool isButtonDown) override;
};
