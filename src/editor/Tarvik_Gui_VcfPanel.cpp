#include "editor/Tarvik_Gui_VcfPanel.h"

Tarvik_Gui_VcfPanel::Tarvik_Gui_VcfPanel(juce::AudioProcessorValueTreeState&, const juce::String&,
                                         const juce::String&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_VcfPanel::~Tarvik_Gui_VcfPanel() = default;

void Tarvik_Gui_VcfPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_VcfPanel::resized() {}

void Tarvik_Gui_VcfPanel::timerCallback() {}
