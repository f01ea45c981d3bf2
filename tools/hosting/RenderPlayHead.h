#pragma once

#include "hosting/MidiPerformance.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <vector>

// The transport an offline render reports to the plug-in: always playing, 4/4, at the sample
// position of the current block, with the tempo of the tempo map at that position.
class RenderPlayHead : public juce::AudioPlayHead
{
public:
    explicit RenderPlayHead(double sampleRate);

    // Replaces the tempo map (empty: 120 bpm throughout). Call between blocks only.
    void setTempoChanges(std::vector<MidiPerformance::TempoChange> changes);

    // Moves the transport to the start of the next block.
    void setSamplePosition(juce::int64 samplePosition);

    juce::Optional<PositionInfo> getPosition() const override;

    // Tempo in force at the given time.
    double getBpmAt(double timeSeconds) const;

    // Quarter notes elapsed from time 0 to the given time.
    double getPpqAt(double timeSeconds) const;

private:
    // settings
    double sampleRate;
    std::vector<MidiPerformance::TempoChange> tempoChanges;

    // state (written by the rendering thread between blocks, read by the plug-in during a block)
    std::atomic<juce::int64> position{0};
};
