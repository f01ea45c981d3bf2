#include "lookandfeel/PanelLabelText.h"

namespace
{
constexpr float bottomStrip = 0.03f; // of the height, left out of the text area
} // namespace

void drawPanelLabelText(juce::Graphics& g, juce::Label& label, const juce::Font& font)
{
    const int W = label.getWidth();
    const int H = label.getHeight();
    const juce::Rectangle<int> area(0, 0, W, H - juce::jmin(H, (int)(bottomStrip * (float)H)));
    g.setFont(font);
    g.drawFittedText(label.getText(), area, label.getJustificationType(), 1, 0.5f);
}
