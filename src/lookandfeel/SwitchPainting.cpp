/*
 * Paints the parts of a sliding switch: the text-button font and the width that sizes the switch
 * to its text, the light knob, and the state text. Each painter sets its own colour and font on
 * the Graphics context before drawing, so they can be called in any order.
 */
#include "lookandfeel/SwitchPainting.h"

namespace
{
constexpr float fontHeightOfButton = 0.6f;
constexpr float maximumFontHeight = 15.0f;

constexpr juce::uint32 knobColour = 0xffdcdcdc;
constexpr juce::uint32 knobOutlineColour = 0x66c4c4c4;

constexpr juce::uint32 stateTextColour = 0xffeeeeee;
} // namespace

juce::Font switchTextButtonFont(int buttonHeight)
{
    return juce::Font(juce::jmin(fontHeightOfButton * (float)buttonHeight, maximumFontHeight));
}

int switchTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight)
{
    return switchTextButtonFont(buttonHeight).getStringWidth(button.getButtonText()) + buttonHeight;
}

// The knob is filled first and then outlined, so the outline stays visible over the edge of the
// fill.
void paintSwitchKnob(juce::Graphics& g, juce::Rectangle<float> knob, float outlineThickness)
{
    g.setColour(juce::Colour(knobColour));
    g.fillEllipse(knob);
    g.setColour(juce::Colour(knobOutlineColour));
    g.drawEllipse(knob, outlineThickness);
}

void paintSwitchStateText(juce::Graphics& g, juce::Rectangle<int> area, float fontHeightOfArea, bool on,
                          const juce::String& onText, const juce::String& offText)
{
    // The font height is cut to whole pixels: a 25-pixel area at 0.5 gives 12, not 12.5.
    g.setFont(juce::Font("Robot Medium", (float)(int)(fontHeightOfArea * (float)area.getHeight()),
                         juce::Font::bold));
    g.setColour(juce::Colour(stateTextColour));
    if (on)
        g.drawFittedText(onText, area, juce::Justification::centredLeft, 1, 0.5f);
    else
        g.drawFittedText(offText, area, juce::Justification::centredRight, 1, 0.5f);
}
