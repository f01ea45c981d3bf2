#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// Toggle buttons with a tick box and a caption; a text button given this look draws its text in
// bold at about half its height.
class VornCLAF_TickButton : public VornCLAF_Base
{
public:
    VornCLAF_TickButton() = default;

    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool isMouseOverButton,
                        bool isButtonDown) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isMouseOverButton,
                          bool isButtonDown) override;
    void drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                     bool ticked, bool isEnabled, bool isMouseOverButton, bool isButtonDown) override;
};
