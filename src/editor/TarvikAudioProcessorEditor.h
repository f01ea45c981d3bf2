#pragma once

#include "core/TarvikAudioProcessor.h"
#include "lookandfeel/CustomLookAndFeel_dial1.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's window.
class TarvikAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit TarvikAudioProcessorEditor(TarvikAudioProcessor& processorToEdit);
    ~TarvikAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    CustomLookAndFeel_dial1 defaultLookAndFeel;
    TarvikAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TarvikAudioProcessorEditor)
};
