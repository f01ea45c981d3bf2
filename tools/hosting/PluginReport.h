#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Human-readable descriptions of a hosted plug-in, as a host sees it: identity, buses, MIDI
// abilities and parameters. Each returns lines ending in a newline.
class PluginReport
{
public:
    static juce::String describeIdentity(const juce::PluginDescription& description,
                                         juce::AudioPluginInstance& plugin);
    static juce::String describeBuses(juce::AudioPluginInstance& plugin);
    static juce::String describeMidi(juce::AudioPluginInstance& plugin);
    static juce::String describeParameters(juce::AudioPluginInstance& plugin);

    // A 32-bit id as hex, followed by its four characters when all are printable ("0x566e3939 'Vn99'").
    static juce::String formatUniqueId(int id);
};
