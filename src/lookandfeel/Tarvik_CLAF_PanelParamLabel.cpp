#include "lookandfeel/Tarvik_CLAF_PanelParamLabel.h"

namespace
{
constexpr float fontHeight = 0.95f;  // of the height
constexpr float bottomStrip = 0.03f; // of the height, left out of the text area
} // namespace

void Tarvik_CLAF_PanelParamLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    const int W = label.getWidth();
    const int H = label.getHeight();

    // No fill and no colour: the text takes the colour in effect when the paint begins.
    const juce::Rectangle<int> area(0, 0, W, H - juce::jmin(H, (int)(bottomStrip * (float)H)));
    g.setFont(juce::Font("Robot Medium", fontHeight * (float)H, juce::Font::bold));
    g.drawFittedText(label.getText(), area, label.getJustificationType(), 1, 0.5f);
}

juce::Font Tarvik_CLAF_PanelParamLabel::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
