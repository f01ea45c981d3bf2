#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A plug-in instance together with the description its format reported when the file was scanned.
struct LoadedPlugin
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::PluginDescription description;
    juce::String error; // empty when the instance was created
};

// Loads VST3 bundles and VST2 shared objects the way a JUCE host does: the file is scanned by its
// format, and the first plug-in type it holds is instantiated. Call on the message thread.
class PluginLoader
{
public:
    PluginLoader();

    // Scans the file and creates an instance of the first type it holds, prepared for the given
    // rate and block size by the format. On failure the instance is empty and error says why.
    LoadedPlugin load(const juce::File& pluginFile, double sampleRate, int blockSize);

    // The format that claims the file: VST3 for a .vst3 bundle, VST2 for any other shared object.
    juce::AudioPluginFormat* findFormatFor(const juce::File& pluginFile) const;

private:
    juce::AudioPluginFormatManager formats;
};
