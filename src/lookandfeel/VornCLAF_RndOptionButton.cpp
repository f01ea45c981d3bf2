/*
 * A one-pixel outline and centred text are drawn with no fill. Both are the same light grey when
 * the button is toggled on. When off, the outline and the text use two different dark greys.
 */
#include "lookandfeel/VornCLAF_RndOptionButton.h"

namespace
{
constexpr juce::uint32 onColour = 0xffcccccc;
constexpr juce::uint32 offOutlineColour = 0xff535353;
constexpr juce::uint32 offTextColour = 0xff707070;
constexpr float fontHeight = 0.78f; // of the text area's height
} // namespace

void VornCLAF_RndOptionButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                    const juce::Colour&, bool, bool)
{
    g.setColour(juce::Colour(button.getToggleState() ? onColour : offOutlineColour));
    g.drawRect(juce::Rectangle<float>(0.0f, 0.0f, (float)button.getWidth(), (float)button.getHeight()), 1.0f);
}

void VornCLAF_RndOptionButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const int H = button.getHeight();
    // top is 1, or 0 for a zero-height button, so the area height H - top never goes negative.
    // With H 20 the area is y 1, height 19, and the font is (int)(0.78 * 19) = 14.
    const int top = juce::jmin(1, H);
    const juce::Rectangle<int> area(0, top, button.getWidth(), H - top);

    g.setFont(juce::Font("Robot Medium", (float)(int)(fontHeight * (float)(H - top)), juce::Font::plain));
    g.setColour(juce::Colour(button.getToggleState() ? onColour : offTextColour));
    g.drawFittedText(button.getButtonText(), area, juce::Justification::centred, 1, 0.5f);
}
