#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// A piece of MIDI to play into a plug-in: the events with time stamps in seconds, and the tempo
// in force from each time on.
class MidiPerformance
{
public:
    struct TempoChange
    {
        double timeSeconds;
        double bpm;
    };

    // Reads a standard MIDI file (format 0 or 1) and merges its tracks. On failure the performance
    // is empty and error says why.
    static MidiPerformance fromMidiFile(const juce::File& midiFile, juce::String& error);

    // A few bars of a monophonic phrase at 120 bpm on channel 1: detached and legato (overlapping)
    // notes, a run, and a last note held for two bars.
    static MidiPerformance demoPhrase();

    // Adds one event at the given time (the message's own time stamp is ignored).
    void addEvent(const juce::MidiMessage& message, double timeSeconds);

    // Sets the tempo from the given time on (replaces a change at the same time).
    void setTempo(double timeSeconds, double bpm);

    // The events that a plug-in receives (meta events left out), keyed by sample position.
    juce::MidiBuffer toMidiBuffer(double sampleRate) const;

    // Time of the last event in seconds (0 when there is none).
    double getEndTime() const;

    int getNumEvents() const { return events.getNumEvents(); }
    const juce::MidiMessageSequence& getEvents() const { return events; }
    const std::vector<TempoChange>& getTempoChanges() const { return tempoChanges; }

private:
    // Sorted by time; events at one time keep the order they were added in.
    juce::MidiMessageSequence events;
    // Sorted by time; empty means 120 bpm throughout.
    std::vector<TempoChange> tempoChanges;
};
