/*
 * Collects MIDI events timed in seconds and a sorted list of tempo changes, from a standard MIDI
 * file or a built-in phrase, and turns the events into sample positions for a render. Both sources
 * go through addEvent and setTempo. Events therefore stay in time order, ties are kept in arrival
 * order, and each tempo time appears once.
 */
#include "hosting/MidiPerformance.h"

#include <algorithm>
#include <cmath>

// Failure shows only in error, which is set non-empty while an empty performance is returned.
// Success clears error.
MidiPerformance MidiPerformance::fromMidiFile(const juce::File& midiFile, juce::String& error)
{
    MidiPerformance performance;

    juce::FileInputStream stream(midiFile);
    if (!stream.openedOk())
    {
        error = "cannot open " + midiFile.getFullPathName();
        return performance;
    }

    juce::MidiFile file;
    if (!file.readFrom(stream, true))
    {
        error = "not a standard MIDI file: " + midiFile.getFullPathName();
        return performance;
    }
    if (file.getTimeFormat() <= 0)
    {
        error = "SMPTE time stamps are not supported: " + midiFile.getFullPathName();
        return performance;
    }
    // From here every time stamp, tempo events included, is in seconds.
    file.convertTimestampTicksToSeconds();

    juce::MidiMessageSequence tempoEvents;
    file.findAllTempoEvents(tempoEvents);
    for (const auto* holder : tempoEvents)
    {
        // 0.5 seconds per quarter gives 120 bpm. A zero tempo is skipped rather than divided by.
        const double secondsPerQuarter = holder->message.getTempoSecondsPerQuarterNote();
        if (secondsPerQuarter > 0.0)
            performance.setTempo(holder->message.getTimeStamp(), 60.0 / secondsPerQuarter);
    }

    // Tracks merge into one time-ordered list. Meta events are left out, since tempo was taken
    // above.
    for (int track = 0; track < file.getNumTracks(); ++track)
        for (const auto* holder : *file.getTrack(track))
            if (!holder->message.isMetaEvent())
                performance.addEvent(holder->message, holder->message.getTimeStamp());

    error.clear();
    return performance;
}

MidiPerformance MidiPerformance::demoPhrase()
{
    struct Note
    {
        double startBeat;
        double lengthBeats; // longer than the gap to the next note: played legato
        int key;
        int velocity;
    };

    // A minor, 4/4: bar 1 detached with a legato step, bar 2 a legato figure, bar 3 a run, then a
    // low A held for two bars.
    static constexpr Note phrase[] = {
        {0.0, 0.9, 57, 100}, {1.0, 0.45, 60, 90},  {1.5, 0.45, 64, 90},  {2.0, 1.1, 67, 105},
        {3.0, 0.9, 64, 80},  {4.0, 0.8, 65, 100},  {4.75, 0.35, 64, 85}, {5.0, 1.05, 62, 90},
        {6.0, 2.0, 60, 95},  {8.0, 0.55, 69, 110}, {8.5, 0.55, 67, 90},  {9.0, 0.55, 65, 90},
        {9.5, 0.45, 64, 85}, {10.0, 0.9, 62, 95},  {11.0, 1.1, 64, 100}, {12.0, 8.0, 57, 110},
    };
    // At 120 bpm a beat is 0.5 s, so the held A from beat 12 for 8 beats ends at 10 s, the
    // phrase's end. No key overlaps itself, so each note-off matches its own note-on.
    constexpr double bpm = 120.0;
    constexpr double secondsPerBeat = 60.0 / bpm;
    constexpr int channel = 1;

    MidiPerformance performance;
    performance.setTempo(0.0, bpm);
    for (const auto& note : phrase)
    {
        const double start = note.startBeat * secondsPerBeat;
        const double end = (note.startBeat + note.lengthBeats) * secondsPerBeat;
        performance.addEvent(
            juce::MidiMessage::noteOn(channel, note.key, static_cast<juce::uint8>(note.velocity)), start);
        performance.addEvent(juce::MidiMessage::noteOff(channel, note.key), end);
    }
    return performance;
}

void MidiPerformance::addEvent(const juce::MidiMessage& message, double timeSeconds)
{
    juce::MidiMessage timed(message);
    timed.setTimeStamp(timeSeconds);
    // addEvent places an event after all events with the same time stamp.
    events.addEvent(timed);
}

void MidiPerformance::setTempo(double timeSeconds, double bpm)
{
    // lower_bound keeps the list sorted by finding the first change not before timeSeconds. An
    // exact match is overwritten, so a second tempo at 0 s replaces the first.
    auto at =
        std::lower_bound(tempoChanges.begin(), tempoChanges.end(), timeSeconds,
                         [](const TempoChange& change, double time) { return change.timeSeconds < time; });
    if (at != tempoChanges.end() && at->timeSeconds == timeSeconds)
        at->bpm = bpm;
    else
        tempoChanges.insert(at, TempoChange{timeSeconds, bpm});
}

juce::MidiBuffer MidiPerformance::toMidiBuffer(double sampleRate) const
{
    juce::MidiBuffer buffer;
    for (const auto* holder : events)
    {
        const auto& message = holder->message;
        if (message.isMetaEvent())
            continue;
        // At 44100 Hz an event at 0.25 s lands at sample 11025. Positions round to the nearest
        // sample, and negative ones clamp to 0.
        const auto position = static_cast<int>(std::llround(message.getTimeStamp() * sampleRate));
        buffer.addEvent(message, std::max(0, position));
    }
    return buffer;
}

double MidiPerformance::getEndTime() const
{
    return events.getNumEvents() > 0 ? events.getEndTime() : 0.0;
}
