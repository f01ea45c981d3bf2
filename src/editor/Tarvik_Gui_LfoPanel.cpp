#include "editor/Tarvik_Gui_LfoPanel.h"

Tarvik_Gui_LfoPanel::Tarvik_Gui_LfoPanel(juce::AudioProcessorValueTreeState&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_LfoPanel::~Tarvik_Gui_LfoPanel() = default;

void Tarvik_Gui_LfoPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_LfoPanel::resized() {}

void Tarvik_Gui_LfoPanel::sliderValueChanged(juce::Slider*) {}

void Tarvik_Gui_LfoPanel::handleAsyncUpdate() {}
