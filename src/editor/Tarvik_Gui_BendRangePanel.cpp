#include "editor/Tarvik_Gui_BendRangePanel.h"

namespace
{
struct Caption
{
    const char* text;
    Tarvik_Gui_base::Proportions area;
};

// The captions scale with the main panel's height.
constexpr float captionHeightFraction = 0.022727273f;
const Caption captions[] = {
    {"BEND", {0.0458f, 0.15f, 0.3726f, 0.375f}},
    {"RANGE", {0.0458f, 0.49f, 0.3726f, 0.375f}},
};
} // namespace

Tarvik_Gui_BendRangePanel::Tarvik_Gui_BendRangePanel(juce::AudioProcessorValueTreeState&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_BendRangePanel::~Tarvik_Gui_BendRangePanel() = default;

void Tarvik_Gui_BendRangePanel::paint(juce::Graphics& g)
{
    paintFrame(g);
    setCaptionStyle(g, captionHeightFraction);
    for (const auto& caption : captions)
        paintCaption(g, caption.text, caption.area);
}

void Tarvik_Gui_BendRangePanel::resized() {}
