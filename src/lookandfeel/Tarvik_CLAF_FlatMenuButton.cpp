/*
 * Draws the preset bar's outlined buttons. The background pass lays hover and press tints under a
 * 1-pixel outline. The text pass chooses a font, measures the insets with that font's height, then
 * draws centred light text.
 */
#include "lookandfeel/Tarvik_CLAF_FlatMenuButton.h"

#include "lookandfeel/ButtonTextInsets.h"

namespace
{
constexpr juce::uint32 hoverTint = 0x3f1077bc;
constexpr juce::uint32 pressTint = 0x33ffffff;
constexpr juce::uint32 outlineColour = 0xafffffff;
constexpr juce::uint32 textColour = 0xffdddddd;

constexpr float fontHeight = 0.65f;           // of the height
constexpr float presetNameFontHeight = 0.8f;  // of the height
constexpr float arrowGlyphFontHeight = 0.95f; // of the height
constexpr float arrowGlyphTextTop = 0.292f;   // of the height
constexpr float textHeightLessIndents = 2.6f; // times the vertical indent

bool isArrowGlyph(const juce::String& text)
{
    return text == "Q" || text == "R";
}
} // namespace

void Tarvik_CLAF_FlatMenuButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                      const juce::Colour&, bool isMouseOverButton,
                                                      bool isButtonDown)
{
    // A button held down under the mouse gets both tints, with the press tint over the hover tint.
    if (isMouseOverButton)
        g.fillAll(juce::Colour(hoverTint));
    if (isButtonDown)
        g.fillAll(juce::Colour(pressTint));

    g.setColour(juce::Colour(outlineColour));
    g.drawRect(juce::Rectangle<float>(0.0f, 0.0f, (float)button.getWidth(), (float)button.getHeight()), 1.0f);
}

void Tarvik_CLAF_FlatMenuButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto H = (float)button.getHeight();
    const auto text = button.getButtonText();

    // Each later setFont overrides the one before, so the arrow-glyph font wins over the
    // preset-name size. setFont with only a height keeps the typeface and changes its size.
    g.setFont(juce::Font("Robot Bold", fontHeight * H, juce::Font::bold));
    if (button.getComponentID() == "preset_select")
        g.setFont(presetNameFontHeight * H);
    if (isArrowGlyph(text))
        g.setFont(juce::Font("Arrows", arrowGlyphFontHeight * H, juce::Font::bold));

    // The insets are measured only after the final font is chosen, because they depend on its
    // height.
    const auto insets = ButtonTextInsets::forButton(button, g.getCurrentFont().getHeight());
    g.setColour(juce::Colour(textColour));

    if (insets.textWidth > 0 && button.getComponentID() != "preset select")
    {
        // Arrow glyphs sit at a fixed 29.2 % of the height instead of the inset. The text height
        // is the button's height less 2.6 indents, e.g. 30 − round(2.6 × 5) = 17.
        const int y = isArrowGlyph(text) ? (int)(arrowGlyphTextTop * H) : insets.yIndent;
        g.drawFittedText(text,
                         juce::Rectangle<int>(insets.leftIndent, y, insets.textWidth,
                                              button.getHeight() - juce::roundToInt(textHeightLessIndents *
                                                                                    (float)insets.yIndent)),
                         juce::Justification::centred, 1, 0.5f);
    }
}
