#include "editor/Tarvik_Gui_transpPanel.h"

namespace
{
struct Caption
{
    const char* text;
    Tarvik_Gui_base::Proportions area;
};

// The captions scale with the main panel's height.
constexpr float captionHeightFraction = 0.027777778f;
const Caption captions[] = {
    {"TRANSPOSE", {0.058f, 0.105f, 0.8889f, 0.2769f}},
};
} // namespace

Tarvik_Gui_transpPanel::Tarvik_Gui_transpPanel(juce::AudioProcessorValueTreeState&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_transpPanel::~Tarvik_Gui_transpPanel() = default;

void Tarvik_Gui_transpPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
    setCaptionStyle(g, captionHeightFraction);
    for (const auto& caption : captions)
        paintCaption(g, caption.text, caption.area);
}

void Tarvik_Gui_transpPanel::resized() {}

void Tarvik_Gui_transpPanel::timerCallback() {}
