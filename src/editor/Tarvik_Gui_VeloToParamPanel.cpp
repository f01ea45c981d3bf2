#include "editor/Tarvik_Gui_VeloToParamPanel.h"

namespace
{
struct Caption
{
    const char* text;
    Tarvik_Gui_base::Proportions area;
};

// The captions scale with the main panel's height.
constexpr float captionHeightFraction = 0.020833334f;
const Caption captions[] = {
    {"SOURCE", {0.0784f, 0.05f, 0.3987f, 0.1455f}},
    {"TARGET", {0.0784f, 0.355f, 0.3987f, 0.1455f}},
    {"SOURCE", {0.5229f, 0.05f, 0.3987f, 0.1455f}},
    {"TARGET", {0.5229f, 0.355f, 0.3987f, 0.1455f}},
};
} // namespace

Tarvik_Gui_VeloToParamPanel::Tarvik_Gui_VeloToParamPanel(juce::AudioProcessorValueTreeState&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_VeloToParamPanel::~Tarvik_Gui_VeloToParamPanel() = default;

void Tarvik_Gui_VeloToParamPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
    setCaptionStyle(g, captionHeightFraction);
    for (const auto& caption : captions)
        paintCaption(g, caption.text, caption.area);
}

void Tarvik_Gui_VeloToParamPanel::resized() {}
