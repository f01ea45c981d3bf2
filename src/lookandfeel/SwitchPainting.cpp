#include "lookandfeel/SwitchPainting.h"

namespace
{
constexpr float fontHeightOfButton = 0.6f;
constexpr float maximumFontHeight = 15.0f;

constexpr juce::uint32 knobColour = 0xffdcdcdc;
constexpr juce::uint32 knobOutlineColour = 0x66c4c4c4;
} // namespace

juce::Font switchTextButtonFont(int buttonHeight)
{
    return juce::Font(juce::jmin(fontHeightOfButton * (float)buttonHeight, maximumFontHeight));
}

int switchTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight)
{
    return switchTextButtonFont(buttonHeight).getStringWidth(button.getButtonText()) + buttonHeight;
}

void paintSwitchKnob(juce::Graphics& g, juce::Rectangle<float> knob, float outlineThickness)
{
    g.setColour(juce::Colour(knobColour));
    g.fillEllipse(knob);
    g.setColour(juce::Colour(knobOutlineColour));
    g.drawEllipse(knob, outlineThickness);
}
