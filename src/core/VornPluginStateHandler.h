#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

// The user's working context beside the sound: preset name, preset folder, current preset
// file, window size and the settings file that remembers them; also the processor's run-time
// fields (sample rate, tempo, the MIDI look-ahead event and the last block length).
class VornPluginStateHandler
{
public:
    VornPluginStateHandler();
    virtual ~VornPluginStateHandler();

    void loadSettings();

    float sampleRate = 44100.0f;
    float tempo = 120.0f;
    juce::String pluginVersion;
    juce::String currentPresetPath;
    juce::String lastSaveDirectory;
    juce::Value presetName;
    juce::Value presetLocation;
    int defaultWindowWidth = 810;
    int defaultWindowHeight = 630;
    int windowWidth = 810;
    int windowHeight = 630;

    // MIDI look-ahead of the block being processed (audio thread only). The events are views
    // into the host's MIDI buffer, valid for the duration of one processBlock call.
    int pendingEventPosition = 0;
    bool hasPendingEvent = false;
    juce::MidiMessageMetadata pendingEvent;
    juce::MidiMessageMetadata currentEvent;
    int lastBlockSize = 0;

private:
    JUCE_DECLARE_NON_COPYABLE(VornPluginStateHandler)
};
