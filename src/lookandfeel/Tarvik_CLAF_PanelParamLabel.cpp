#include "lookandfeel/Tarvik_CLAF_PanelParamLabel.h"

#include "lookandfeel/PanelLabelText.h"

namespace
{
constexpr float fontHeight = 0.95f; // of the height
} // namespace

void Tarvik_CLAF_PanelParamLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    // No fill and no colour: the text takes the colour in effect when the paint begins.
    drawPanelLabelText(g, label,
                       juce::Font("Robot Medium", fontHeight * (float)label.getHeight(), juce::Font::bold));
}

juce::Font Tarvik_CLAF_PanelParamLabel::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
