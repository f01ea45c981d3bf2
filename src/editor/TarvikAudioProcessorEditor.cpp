#include "editor/TarvikAudioProcessorEditor.h"

TarvikAudioProcessorEditor::TarvikAudioProcessorEditor(TarvikAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor(processorToEdit), processor(processorToEdit)
{
    juce::LookAndFeel::setDefaultLookAndFeel(&defaultLookAndFeel);
    setSize(810, 630);
}

TarvikAudioProcessorEditor::~TarvikAudioProcessorEditor() = default;

void TarvikAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff000000));
}

void TarvikAudioProcessorEditor::resized() {}
