#include "editor/Tarvik_Gui_EnvPanel.h"

Tarvik_Gui_EnvPanel::Tarvik_Gui_EnvPanel(juce::AudioProcessorValueTreeState&, const juce::String&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_EnvPanel::~Tarvik_Gui_EnvPanel() = default;

void Tarvik_Gui_EnvPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_EnvPanel::resized() {}
