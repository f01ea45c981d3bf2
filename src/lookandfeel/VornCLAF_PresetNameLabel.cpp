/*
 * The label text is drawn centred on one line inside the label's border, in the label's text
 * colour and a bold font at 78% of the label height. drawFittedText may squeeze the text to half
 * its width before it truncates.
 */
#include "lookandfeel/VornCLAF_PresetNameLabel.h"

namespace
{
constexpr float fontHeight = 0.78f; // of the height
} // namespace

void VornCLAF_PresetNameLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.setFont(juce::Font("Robot Bold", fontHeight * (float)label.getHeight(), juce::Font::bold));
    g.setColour(label.findColour(juce::Label::textColourId));
    // Subtracting the border keeps the text clear of the label's border insets.
    const auto area = label.getBorderSize().subtractedFrom(label.getLocalBounds());
    g.drawFittedText(label.getText(), area, juce::Justification::centred, 1, 0.5f);
}

juce::Font VornCLAF_PresetNameLabel::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
