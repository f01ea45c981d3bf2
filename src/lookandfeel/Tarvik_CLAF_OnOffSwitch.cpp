/*
 * The whole on/off switch is drawn in drawButtonBackground: an optional hover outline, the dark
 * rounded body, the knob placed by the toggle state, and "ON" or "OFF" in an inset area.
 * drawButtonText is empty, so the framework's text pass adds nothing. The font and width-to-fit
 * queries are handed to the shared switch helpers.
 */
#include "lookandfeel/Tarvik_CLAF_OnOffSwitch.h"

#include "lookandfeel/SwitchPainting.h"

namespace
{
constexpr juce::uint32 hoverOutlineColour = 0x44000000;
constexpr juce::uint32 bodyColour = 0xff222222;
constexpr float bodyCornerSize = 4.2f;

// Knob, as proportions of the width.
constexpr float knobSize = 0.31f;
// For a width of 100 the knob is 31 pixels, at x 63 when on (ending at 94) and at x 10 when off.
constexpr float knobOnX = 0.635f;
constexpr float knobOffX = 0.103f;
constexpr float knobOutlineThickness = 0.02f;

// Text area inset, as proportions of the width and height; font as a proportion of its height.
constexpr float textInsetX = 0.15f;
constexpr float textInsetY = 0.1f;
constexpr float textFontHeight = 0.69f;
} // namespace

void Tarvik_CLAF_OnOffSwitch::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour&, bool isMouseOverButton, bool)
{
    const int W = button.getWidth();
    const int H = button.getHeight();
    const auto Wf = (float)W;
    const bool on = button.getToggleState();

    // The outline goes down first, so the body filled next covers it except where the rounded
    // corners leave the edge bare.
    if (isMouseOverButton)
    {
        g.setColour(juce::Colour(hoverOutlineColour));
        g.drawRect(juce::Rectangle<float>(0.0f, 0.0f, Wf, (float)H), 1.0f);
    }

    juce::Path body;
    body.addRoundedRectangle(0.0f, 0.0f, Wf, (float)H, bodyCornerSize);
    g.setColour(juce::Colour(bodyColour));
    g.fillPath(body);

    const int s = (int)(knobSize * Wf);
    // This centres the knob vertically: with H 40 and s 31, knobY is 20 - 15 = 5.
    const int knobY = H / 2 - s / 2;
    const int knobX = (int)((on ? knobOnX : knobOffX) * Wf);
    const juce::Rectangle<float> knob((float)knobX, (float)knobY, (float)s, (float)s);
    paintSwitchKnob(g, knob, knobOutlineThickness * Wf);

    const int ax = (int)(textInsetX * Wf);
    const int ay = (int)(textInsetY * (float)H);
    // jmax keeps the text area from going negative when the insets are larger than the button.
    const juce::Rectangle<int> area(ax, ay, juce::jmax(0, W - 2 * ax), juce::jmax(0, H - 2 * ay));
    paintSwitchStateText(g, area, textFontHeight, on, "ON", "OFF");
}

juce::Font Tarvik_CLAF_OnOffSwitch::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return switchTextButtonFont(buttonHeight);
}

int Tarvik_CLAF_OnOffSwitch::getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight)
{
    return switchTextButtonWidthToFitText(button, buttonHeight);
}

// Left empty because the state text is already painted in drawButtonBackground.
void Tarvik_CLAF_OnOffSwitch::drawButtonText(juce::Graphics&, juce::TextButton&, bool, bool) {}
