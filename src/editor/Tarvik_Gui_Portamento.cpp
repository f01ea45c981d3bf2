#include "editor/Tarvik_Gui_Portamento.h"

namespace
{
constexpr Tarvik_Gui_base::Proportions captionArea{0.098f, 0.12f, 0.7908f, 0.1882f};
// The caption scales with this panel's own height.
constexpr float captionHeight = 0.2f;
constexpr float fittedTextMinimumScale = 0.5f;
} // namespace

Tarvik_Gui_Portamento::Tarvik_Gui_Portamento(juce::AudioProcessorValueTreeState&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_Portamento::~Tarvik_Gui_Portamento() = default;

void Tarvik_Gui_Portamento::paint(juce::Graphics& g)
{
    paintFrame(g);
    g.setColour(palette[10]);
    g.setFont(juce::Font("Robot Regular", static_cast<float>(proportionOfHeight(captionHeight)),
                         juce::Font::plain));
    g.drawFittedText(juce::translate("PORTAMENTO "), proportionalBounds(captionArea),
                     juce::Justification::centred, 1, fittedTextMinimumScale);
}

void Tarvik_Gui_Portamento::resized() {}
