#include "editor/Tarvik_Gui_OutputPanel.h"

Tarvik_Gui_OutputPanel::Tarvik_Gui_OutputPanel(juce::AudioProcessorValueTreeState&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_OutputPanel::~Tarvik_Gui_OutputPanel() = default;

void Tarvik_Gui_OutputPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_OutputPanel::resized() {}
