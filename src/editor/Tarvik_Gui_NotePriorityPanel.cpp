#include "editor/Tarvik_Gui_NotePriorityPanel.h"

namespace
{
struct Caption
{
    const char* text;
    Tarvik_Gui_base::Proportions area;
};

// The captions scale with the main panel's height.
constexpr float captionHeightFraction = 0.02631578966975212f;
const Caption captions[] = {
    {"NOTE PRIORITY", {0.0458f, 0.12f, 0.8954f, 0.2727f}},
};
} // namespace

Tarvik_Gui_NotePriorityPanel::Tarvik_Gui_NotePriorityPanel(juce::AudioProcessorValueTreeState&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_NotePriorityPanel::~Tarvik_Gui_NotePriorityPanel() = default;

void Tarvik_Gui_NotePriorityPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
    setCaptionStyle(g, captionHeightFraction);
    for (const auto& caption : captions)
        paintCaption(g, caption.text, caption.area);
}

void Tarvik_Gui_NotePriorityPanel::resized() {}

void Tarvik_Gui_NotePriorityPanel::timerCallback() {}
