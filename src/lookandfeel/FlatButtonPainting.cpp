/*
 * Paints flat buttons in two separate passes that each read the toggle state to pick their
 * colours. The background pass fills a dark rim, then an inset field in the on or off colour, then
 * a one-pixel outline. The text pass draws either an arrow chosen by the button's name or the
 * given text, fitted inside insets from ButtonTextInsets.
 */
#include "lookandfeel/FlatButtonPainting.h"

#include "lookandfeel/ButtonTextInsets.h"

namespace
{
constexpr juce::uint32 rimColour = 0xff121212;
constexpr int minimumInset = 2; // pixels
constexpr juce::uint8 onOutlineAlpha = 0xb3;

// Arrows: line ends as proportions of the width and height.
constexpr float arrowLineThickness = 0.3f; // of the height
constexpr float arrowheadWidth = 0.65f;    // of the width
constexpr float arrowheadLength = 0.5f;    // of the width

struct ArrowLine
{
    const char* name;
    float x1, y1, x2, y2;
};

const ArrowLine arrows[] = {
    {"arrow_left", 0.9f, 0.5f, 0.1f, 0.5f},
    {"arrow_right", 0.1f, 0.5f, 0.9f, 0.5f},
    {"arrow_up", 0.5f, 0.9f, 0.5f, 0.1f},
    {"arrow_down", 0.5f, 0.1f, 0.5f, 0.9f},
};
} // namespace

void paintFlatButtonBackground(juce::Graphics& g, juce::Button& button, float insetOfWidth)
{
    const int W = button.getWidth();
    const int H = button.getHeight();
    const bool on = button.getToggleState();

    g.setColour(juce::Colour(rimColour));
    g.fillAll();

    // The inset is truncated and then raised to at least two pixels: insetOfWidth 0.05 on a
    // 30-pixel button gives 1, which becomes 2, so the field is W-4 by H-4. The jmax(0, …) keeps
    // the size non-negative on tiny buttons.
    const int m = juce::jmax(minimumInset, (int)(insetOfWidth * (float)W));
    g.setColour(
        button.findColour(on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRect(m, m, juce::jmax(0, W - 2 * m), juce::jmax(0, H - 2 * m));

    // When on, the outline is the on-text colour at alpha 0xb3. When off, it uses the off fill
    // colour, so it merges with the field.
    g.setColour(on ? button.findColour(juce::TextButton::textColourOnId).withAlpha(onOutlineAlpha)
                   : button.findColour(juce::TextButton::buttonColourId));
    g.drawRect(juce::Rectangle<float>(0.0f, 0.0f, (float)W, (float)H), 1.0f);
}

void paintFlatButtonText(juce::Graphics& g, juce::TextButton& button, const juce::Font& font,
                         const juce::String& content, FlatButtonArrows arrowsShown)
{
    g.setFont(font);
    g.setColour(button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                          : juce::TextButton::textColourOffId));

    // The insets depend on the font set just above, so the font passed in shapes the text area.
    const auto insets = ButtonTextInsets::forButton(button, g.getCurrentFont().getHeight());
    const auto W = (float)button.getWidth();
    const auto H = (float)button.getHeight();

    if (arrowsShown == FlatButtonArrows::byName)
    {
        const auto name = button.getName();
        for (const auto& arrow : arrows)
        {
            if (name == arrow.name)
            {
                // On a 40 by 20 button the line is 6 thick, and the head is 26 wide and 20 long.
                g.drawArrow({arrow.x1 * W, arrow.y1 * H, arrow.x2 * W, arrow.y2 * H}, arrowLineThickness * H,
                            arrowheadWidth * W, arrowheadLength * W);
                // Returning here means an arrow button never also draws its text.
                return;
            }
        }
    }

    // Text is skipped when the insets leave no width. It is fitted to one line and may be squeezed
    // to half its width.
    if (insets.textWidth > 0)
        g.drawFittedText(content, insets.leftIndent, insets.yIndent, insets.textWidth,
                         button.getHeight() - 2 * insets.yIndent, juce::Justification::centred, 1, 0.5f);
}
