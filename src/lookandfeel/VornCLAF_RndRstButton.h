#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// Command buttons that show an icon chosen by their text ("random", "reset", "undo", "redo",
// "lock"): white on an outline, black on a light fill while the mouse button is held.
class VornCLAF_RndRstButton : public VornCLAF_Base
{
public:
    VornCLAF_RndRstButton() = default;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton,
                        bool isButtonDown) override;
};
