#include "editor/Tarvik_Gui_ControlModesPanel.h"

namespace
{
struct Caption
{
    const char* text;
    Tarvik_Gui_base::Proportions area;
};

// The captions scale with the main panel's height.
constexpr float captionHeightFraction = 0.019607843831181526f;
const Caption captions[] = {
    {"RE-", {0.0458f, 0.115f, 0.3137f, 0.1857f}},    {"TRIGGER", {0.0458f, 0.265f, 0.3203f, 0.1857f}},
    {"FILTER", {0.3595f, 0.115f, 0.3137f, 0.1857f}}, {"TRACK", {0.3595f, 0.265f, 0.3137f, 0.1857f}},
    {"LFO", {0.6601f, 0.115f, 0.3137f, 0.1857f}},    {"RESET", {0.6601f, 0.265f, 0.3137f, 0.1857f}},
};
} // namespace

Tarvik_Gui_ControlModesPanel::Tarvik_Gui_ControlModesPanel(juce::AudioProcessorValueTreeState&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_ControlModesPanel::~Tarvik_Gui_ControlModesPanel() = default;

void Tarvik_Gui_ControlModesPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
    setCaptionStyle(g, captionHeightFraction);
    for (const auto& caption : captions)
        paintCaption(g, caption.text, caption.area);
}

void Tarvik_Gui_ControlModesPanel::resized() {}
