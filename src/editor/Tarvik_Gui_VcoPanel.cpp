#include "editor/Tarvik_Gui_VcoPanel.h"

Tarvik_Gui_VcoPanel::Tarvik_Gui_VcoPanel(juce::AudioProcessorValueTreeState&, const juce::String&,
                                         const juce::String&, juce::Slider::Listener*, const juce::String&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_VcoPanel::~Tarvik_Gui_VcoPanel() = default;

void Tarvik_Gui_VcoPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_VcoPanel::resized() {}

void Tarvik_Gui_VcoPanel::timerCallback() {}

void Tarvik_Gui_VcoPanel::sliderValueChanged(juce::Slider*) {}

void Tarvik_Gui_VcoPanel::handleAsyncUpdate() {}
