#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Saves a plug-in's state (the bytes the host stores in its project) to a file and restores it.
class PluginStateFile
{
public:
    static juce::Result save(juce::AudioProcessor& plugin, const juce::File& file);
    static juce::Result load(juce::AudioProcessor& plugin, const juce::File& file);
};
