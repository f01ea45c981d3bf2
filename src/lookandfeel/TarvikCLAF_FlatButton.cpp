/*
 * Draws the flat text button by passing the shared flat-button painters an inset of 6.5 % of the
 * width and a bold font of 0.48 of the height; arrow glyphs are picked by the button's name.
 */
#include "lookandfeel/TarvikCLAF_FlatButton.h"

#include "lookandfeel/FlatButtonPainting.h"

namespace
{
constexpr float innerFieldInset = 0.065f; // of the width
const char* const fontName = "Robot Bold";
constexpr float fontHeight = 0.48f; // of the height
} // namespace

void TarvikCLAF_FlatButton::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool, bool)
{
    paintFlatButtonBackground(g, button, innerFieldInset);
}

void TarvikCLAF_FlatButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const juce::Font font(fontName, fontHeight * (float)button.getHeight(), juce::Font::bold);
    paintFlatButtonText(g, button, font, button.getButtonText(), FlatButtonArrows::byName);
}
