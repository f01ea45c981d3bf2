/*
 * Draws the flat on/off button through the shared flat-button painters, with a 9.3 % inset and a
 * bold font of 0.6 of the height. The label comes from the toggle state, and no arrows are drawn.
 */
#include "lookandfeel/Tarvik_CLAF_FlatOnOffButton.h"

#include "lookandfeel/FlatButtonPainting.h"

namespace
{
constexpr float innerFieldInset = 0.093f; // of the width
const char* const fontName = "Robot Medium";
constexpr float fontHeight = 0.6f; // of the height
} // namespace

void Tarvik_CLAF_FlatOnOffButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                       const juce::Colour&, bool, bool)
{
    paintFlatButtonBackground(g, button, innerFieldInset);
}

void Tarvik_CLAF_FlatOnOffButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const juce::Font font(fontName, fontHeight * (float)button.getHeight(), juce::Font::bold);
    paintFlatButtonText(g, button, font, button.getToggleState() ? "ON" : "OFF", FlatButtonArrows::none);
}
