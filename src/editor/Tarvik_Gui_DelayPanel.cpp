#include "editor/Tarvik_Gui_DelayPanel.h"

Tarvik_Gui_DelayPanel::Tarvik_Gui_DelayPanel(juce::AudioProcessorValueTreeState&)
{
    // The section's controls come with the section panels.
    setOpaque(true);
}

Tarvik_Gui_DelayPanel::~Tarvik_Gui_DelayPanel() = default;

void Tarvik_Gui_DelayPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_DelayPanel::resized() {}

void Tarvik_Gui_DelayPanel::timerCallback() {}

void Tarvik_Gui_DelayPanel::sliderValueChanged(juce::Slider*) {}

void Tarvik_Gui_DelayPanel::buttonClicked(juce::Button*) {}

void Tarvik_Gui_DelayPanel::handleAsyncUpdate() {}
