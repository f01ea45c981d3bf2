/*
 * Both paint passes go to the shared flat-button painters. The background gets an inner field
 * inset by 6.5% of the width. The text gets a bold font at 65% of the height, and
 * FlatButtonArrows::byName decides whether an arrow replaces it.
 */
#include "lookandfeel/Tarvik_CLAF_SynthPanelFlatButton.h"

#include "lookandfeel/FlatButtonPainting.h"

namespace
{
constexpr float innerFieldInset = 0.065f; // of the width
const char* const fontName = "Robot Medium";
constexpr float fontHeight = 0.65f; // of the height
} // namespace

void Tarvik_CLAF_SynthPanelFlatButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                            const juce::Colour&, bool, bool)
{
    paintFlatButtonBackground(g, button, innerFieldInset);
}

void Tarvik_CLAF_SynthPanelFlatButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const juce::Font font(fontName, fontHeight * (float)button.getHeight(), juce::Font::bold);
    // The font is rebuilt on each paint so it follows the button's current height.
    paintFlatButtonText(g, button, font, button.getButtonText(), FlatButtonArrows::byName);
}
