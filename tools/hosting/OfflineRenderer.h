#pragma once

#include "hosting/RenderPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

// What one render call produced.
struct RenderResult
{
    juce::AudioBuffer<float> audio; // the plug-in's output channels, exactly the requested length
    juce::MidiBuffer midiOut;       // the plug-in's MIDI output, keyed by sample from the call's start
    int blocksProcessed = 0;
};

// Whether every sample of every channel is a finite number.
bool allFinite(const juce::AudioBuffer<float>& audio);

// Plays MIDI into a hosted plug-in and collects its output, block by block at a fixed block size,
// as a host's audio callback would. Every event reaches the plug-in in the block that holds its
// sample position, at its offset within that block, so a render is the same on every run.
// Construction prepares the plug-in (call on the message thread); destruction releases it.
class OfflineRenderer
{
public:
    OfflineRenderer(juce::AudioPluginInstance& plugin, double sampleRate, int blockSize);
    ~OfflineRenderer();

    OfflineRenderer(const OfflineRenderer&) = delete;
    OfflineRenderer& operator=(const OfflineRenderer&) = delete;

    // Renders the next numSamples of the timeline. Event positions count from this call's first
    // sample; events at or past numSamples are not sent. The blocks always hold blockSize samples:
    // the output of the last block is cut to the requested length, and the timeline moves on by
    // whole blocks.
    RenderResult render(const juce::MidiBuffer& events, int numSamples);

    // Renders a performance to its last event plus the given tail, or to exactly lengthSeconds when
    // that is above 0; the performance's tempo map drives the play head.
    RenderResult renderPerformance(const MidiPerformance& performance, double tailSeconds,
                                   double lengthSeconds = 0.0);

    void setTempoChanges(std::vector<MidiPerformance::TempoChange> changes);

    double getSampleRate() const { return sampleRate; }
    int getBlockSize() const { return blockSize; }
    juce::int64 getSamplePosition() const { return samplePosition; }

private:
    // settings
    juce::AudioPluginInstance& plugin;
    double sampleRate;
    int blockSize;

    // state
    RenderPlayHead playHead;
    juce::AudioBuffer<float> blockBuffer;
    juce::MidiBuffer blockMidi;
    juce::int64 samplePosition = 0;
};
