/*
 * Toggle buttons go through drawToggleButton. It sizes a tick square from the height, passes it to
 * drawTickBox, then draws the caption to its right. drawTickBox sizes its outline from the
 * component itself and uses the passed square only to place and scale the tick. Text buttons given
 * this look are drawn by drawButtonText, which takes its margins from ButtonTextInsets.
 */
#include "lookandfeel/VornCLAF_TickButton.h"

#include "lookandfeel/ButtonTextInsets.h"

namespace
{
// Toggle button: the tick square sits 4 pixels from the left, at most 20 pixels.
constexpr int maximumTickSize = 20;
constexpr int tickSizeMargin = 4;
constexpr float tickX = 4.0f;
constexpr int captionGap = 5;
constexpr int captionRightMargin = 2;
constexpr int captionTop = 4;
constexpr int captionMaximumLines = 10;
constexpr float captionFontHeight = 0.7f; // of the height
constexpr float disabledOpacity = 0.5f;

// Tick box: the outline is sized by the component, the tick by the square passed in.
constexpr juce::uint32 boxColour = 0xffcccccc;
constexpr float boxWidth = 0.25f;  // of the component width
constexpr float boxHeight = 0.85f; // of the component height
constexpr float tickDesignSize = 9.0f;
constexpr float tickThickness = 2.5f;

// Text button.
constexpr float textButtonFontHeight = 0.48f; // of the height
constexpr int textButtonMaximumLines = 2;
} // namespace

void VornCLAF_TickButton::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button,
                                           bool isMouseOverButton, bool isButtonDown)
{
    const int W = button.getWidth();
    const int H = button.getHeight();
    // The square is 4 pixels under the height, capped at 20. H 30 gives 20, and H 18 gives 14.
    const int t = juce::jmin(maximumTickSize, H - tickSizeMargin);

    // This centres the square vertically: with H 30 and t 20, y is 5.
    VornCLAF_TickButton::drawTickBox(g, button, tickX, (float)(H - t) * 0.5f, (float)t, (float)t,
                                     button.getToggleState(), button.isEnabled(), isMouseOverButton,
                                     isButtonDown);

    g.setColour(button.findColour(juce::ToggleButton::textColourId));
    g.setFont(
        juce::Font("Robot Medium", (float)juce::roundToInt(captionFontHeight * (float)H), juce::Font::bold));
    // The opacity is set after the tick box is drawn, so only the caption fades.
    if (!button.isEnabled())
        g.setOpacity(disabledOpacity);

    // The caption starts at t + 5, counted from 0 rather than from tickX. With W 100 and t 20 it
    // runs from x 25 for 73 pixels, one pixel past the square, which ends at 24.
    g.drawFittedText(button.getButtonText(),
                     juce::Rectangle<int>(t + captionGap, captionTop,
                                          W - (t + captionGap) - captionRightMargin, H - 2 * captionTop),
                     juce::Justification::centredLeft, captionMaximumLines);
}

void VornCLAF_TickButton::drawTickBox(juce::Graphics& g, juce::Component& component, float x, float y,
                                      float w, float h, bool ticked, bool isEnabled, bool, bool)
{
    g.setColour(juce::Colour(boxColour));
    // The outline is anchored at the origin and sized from the component, not from x, y, w or h.
    // For 100 by 30 it is 25 by 25, since 25.5 truncates to 25.
    g.drawRect(juce::Rectangle<float>(0.0f, 0.0f, (float)(int)(boxWidth * (float)component.getWidth()),
                                      (float)(int)(boxHeight * (float)component.getHeight())),
               1.0f);

    if (ticked)
    {
        juce::Path tick;
        // The tick is designed inside a 9-unit square. Scaling by w / 9 and h / 9 and moving to
        // (x, y) with w 20 puts its top at (x + 13.3, y).
        tick.startNewSubPath(1.5f, 3.0f);
        tick.lineTo(3.0f, 6.0f);
        tick.lineTo(6.0f, 0.0f);
        // A disabled button gets a grey tick; the outline stays light either way.
        g.setColour(isEnabled ? juce::Colour(boxColour) : juce::Colours::grey);
        g.strokePath(tick, juce::PathStrokeType(tickThickness),
                     juce::AffineTransform::scale(w / tickDesignSize, h / tickDesignSize).translated(x, y));
    }
}

void VornCLAF_TickButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const juce::Font font("Robot Bold", textButtonFontHeight * (float)button.getHeight(), juce::Font::bold);
    g.setFont(font);
    // Alpha is halved when the button is disabled.
    g.setColour(button
                    .findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                        : juce::TextButton::textColourOffId)
                    .withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f));

    const auto insets = ButtonTextInsets::forButton(button, font.getHeight());
    // Nothing is drawn when the insets leave no width for the text.
    if (insets.textWidth > 0)
        g.drawFittedText(button.getButtonText(), insets.leftIndent, insets.yIndent, insets.textWidth,
                         button.getHeight() - 2 * insets.yIndent, juce::Justification::centred,
                         textButtonMaximumLines);
}
