#include "lookandfeel/Tarvik_CLAF_PanelLabel.h"

namespace
{
constexpr juce::uint32 stripColour = 0xff393939;
constexpr juce::uint32 textColour = 0xffdddddd;
constexpr float fontHeight = 0.7f;   // of the height
constexpr float bottomStrip = 0.03f; // of the height, left out of the text area
} // namespace

void Tarvik_CLAF_PanelLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    const int W = label.getWidth();
    const int H = label.getHeight();

    g.fillAll(juce::Colour(stripColour));

    const juce::Rectangle<int> area(0, 0, W, H - juce::jmin(H, (int)(bottomStrip * (float)H)));
    g.setFont(juce::Font("Robot Bold", fontHeight * (float)H, juce::Font::bold));
    g.setColour(juce::Colour(textColour));
    g.drawFittedText(label.getText(), area, label.getJustificationType(), 1, 0.5f);
}

juce::Font Tarvik_CLAF_PanelLabel::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
