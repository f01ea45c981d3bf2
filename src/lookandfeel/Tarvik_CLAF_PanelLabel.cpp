/*
 * drawLabel fills the whole label with a dark strip, sets the light text colour, and hands the
 * text to the shared panel-label helper. It passes a bold font 70% of the label's height, rebuilt
 * on every paint.
 */
#include "lookandfeel/Tarvik_CLAF_PanelLabel.h"

#include "lookandfeel/PanelLabelText.h"

namespace
{
constexpr juce::uint32 stripColour = 0xff393939;
constexpr juce::uint32 textColour = 0xffdddddd;
constexpr float fontHeight = 0.7f; // of the height
} // namespace

void Tarvik_CLAF_PanelLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.fillAll(juce::Colour(stripColour));
    g.setColour(juce::Colour(textColour));
    drawPanelLabelText(g, label,
                       juce::Font("Robot Bold", fontHeight * (float)label.getHeight(), juce::Font::bold));
}

// This returns the label's own font, while drawLabel paints with the font it builds itself.
juce::Font Tarvik_CLAF_PanelLabel::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
