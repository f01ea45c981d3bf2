#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// The outlined buttons of the preset bar: a blue tint under the mouse, a white tint while pressed,
// and light text; the texts "Q" and "R" are arrow glyphs of the "Arrows" font.
class Tarvik_CLAF_FlatMenuButton : public VornCLAF_Base
{
public:
    Tarvik_CLAF_FlatMenuButton() = default;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton,
                        bool isButtonDown) override;
};
