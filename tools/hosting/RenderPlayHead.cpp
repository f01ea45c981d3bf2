/*
 * Answers the plug-in's position queries from a sample counter and a tempo map sorted by time. The
 * counter becomes seconds, the map turns seconds into tempo and quarter notes, and a fixed 4/4
 * meter derives the bar values from those.
 */
#include "hosting/RenderPlayHead.h"

namespace
{
constexpr double defaultBpm = 120.0;
}

RenderPlayHead::RenderPlayHead(double rate) : sampleRate(rate) {}

void RenderPlayHead::setTempoChanges(std::vector<MidiPerformance::TempoChange> changes)
{
    tempoChanges = std::move(changes);
}

void RenderPlayHead::setSamplePosition(juce::int64 samplePosition)
{
    // Relaxed order is enough, because the position is the only value shared through the atomic.
    position.store(samplePosition, std::memory_order_relaxed);
}

double RenderPlayHead::getBpmAt(double timeSeconds) const
{
    double bpm = defaultBpm;
    for (const auto& change : tempoChanges)
    {
        // A change at exactly the queried time already applies.
        if (change.timeSeconds > timeSeconds)
            break;
        bpm = change.bpm;
    }
    return bpm;
}

// Walks the sorted map, summing quarter notes segment by segment: with a change to 60 bpm at 2 s,
// time 3 s gives 2 s at 120 (4) plus 1 s at 60 (1), so 5.
double RenderPlayHead::getPpqAt(double timeSeconds) const
{
    double ppq = 0.0;
    double segmentStart = 0.0;
    double bpm = defaultBpm;
    for (const auto& change : tempoChanges)
    {
        if (change.timeSeconds > timeSeconds)
            break;
        ppq += (change.timeSeconds - segmentStart) * bpm / 60.0;
        segmentStart = change.timeSeconds;
        bpm = change.bpm;
    }
    return ppq + (timeSeconds - segmentStart) * bpm / 60.0;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> RenderPlayHead::getPosition() const
{
    const auto samples = position.load(std::memory_order_relaxed);
    const double seconds = static_cast<double>(samples) / sampleRate;
    const double ppq = getPpqAt(seconds);
    constexpr int beatsPerBar = 4;

    PositionInfo info;
    info.setIsPlaying(true);
    info.setTimeInSamples(samples);
    info.setTimeInSeconds(seconds);
    info.setBpm(getBpmAt(seconds));
    info.setPpqPosition(ppq);
    // For example, ppq 9.5 gives a last bar start of 8 and a bar count of 2.
    info.setPpqPositionOfLastBarStart(std::floor(ppq / beatsPerBar) * beatsPerBar);
    info.setBarCount(static_cast<juce::int64>(ppq / beatsPerBar));
    info.setTimeSignature(TimeSignature{beatsPerBar, 4});
    return info;
}
