// The headless host's own helpers: reading MIDI files and the transport it reports.

#include "hosting/MidiPerformance.h"
#include "hosting/RenderPlayHead.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Timestamps in the sequences below are in ticks at this resolution.
constexpr int ticksPerQuarter = 480;

// A format-1 file: a tempo track (100 bpm, then 150 bpm from the fourth quarter) and a note track
// with a text event.
juce::File writeTwoTrackFile()
{
    juce::MidiMessageSequence tempo;
    // 600000 microseconds per quarter is 100 bpm, and 400000 from tick 1440 (three quarters) is
    // 150 bpm.
    tempo.addEvent(juce::MidiMessage::tempoMetaEvent(600000), 0.0);
    tempo.addEvent(juce::MidiMessage::tempoMetaEvent(400000), 3.0 * ticksPerQuarter);

    juce::MidiMessageSequence notes;
    // This text event must not appear among the note events expected below.
    notes.addEvent(juce::MidiMessage::textMetaEvent(1, "phrase"), 0.0);
    notes.addEvent(juce::MidiMessage::noteOn(2, 60, juce::uint8{100}), 0.0);
    notes.addEvent(juce::MidiMessage::noteOff(2, 60), 2.0 * ticksPerQuarter);
    // Quarter 4 falls at 3 × 0.6 + 0.4 = 2.2 s, and its note-off at quarter 5 falls at 2.6 s.
    notes.addEvent(juce::MidiMessage::noteOn(2, 64, juce::uint8{80}), 4.0 * ticksPerQuarter);
    notes.addEvent(juce::MidiMessage::noteOff(2, 64), 5.0 * ticksPerQuarter);

    juce::MidiFile file;
    file.setTicksPerQuarterNote(ticksPerQuarter);
    file.addTrack(tempo);
    file.addTrack(notes);

    const auto path = juce::File::createTempFile(".mid");
    juce::FileOutputStream stream(path);
    // The 1 asks for a format-1 file, with the tracks kept separate.
    file.writeTo(stream, 1);
    return path;
}

TEST(MidiPerformanceTest, ReadsTracksAndTempoOfAStandardMidiFile)
{
    const auto path = writeTwoTrackFile();
    juce::String error;
    const auto performance = MidiPerformance::fromMidiFile(path, error);
    // The temporary file is removed before any assertion can end the test.
    path.deleteFile();
    ASSERT_TRUE(error.isEmpty()) << error;

    // 100 bpm is 0.6 s a quarter for three quarters, then 150 bpm is 0.4 s a quarter.
    const auto events = performance.toMidiBuffer(1000.0);
    std::vector<std::pair<int, int>> positionsAndKeys;
    for (const auto event : events)
        positionsAndKeys.emplace_back(event.samplePosition, event.getMessage().getNoteNumber());
    const std::vector<std::pair<int, int>> expected{{0, 60}, {1200, 60}, {2200, 64}, {2600, 64}};
    EXPECT_EQ(positionsAndKeys, expected);

    ASSERT_EQ(performance.getTempoChanges().size(), 2u);
    EXPECT_DOUBLE_EQ(performance.getTempoChanges()[0].bpm, 100.0);
    // The second tempo begins after three quarters of 0.6 s each, which is 1.8 s.
    EXPECT_NEAR(performance.getTempoChanges()[1].timeSeconds, 1.8, 1e-9);
    EXPECT_DOUBLE_EQ(performance.getTempoChanges()[1].bpm, 150.0);
    EXPECT_NEAR(performance.getEndTime(), 2.6, 1e-9);
}

TEST(MidiPerformanceTest, RejectsFilesThatAreNotMidi)
{
    const auto path = juce::File::createTempFile(".mid");
    // Text in place of a MIDI header must set the error and leave the performance empty.
    path.replaceWithText("not a MIDI file");
    juce::String error;
    const auto performance = MidiPerformance::fromMidiFile(path, error);
    path.deleteFile();

    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(performance.getNumEvents(), 0);
}

TEST(MidiPerformanceTest, DemoPhraseIsMonophonicWithLegatoAndAHeldLastNote)
{
    const auto demo = MidiPerformance::demoPhrase();
    int held = 0;
    int mostHeld = 0;
    double lastNoteOn = 0.0;
    for (const auto* holder : demo.getEvents())
    {
        if (holder->message.isNoteOn())
        {
            // `held` counts the notes sounding at once, and `mostHeld` keeps the largest such
            // count.
            mostHeld = std::max(mostHeld, ++held);
            lastNoteOn = holder->message.getTimeStamp();
        }
        else if (holder->message.isNoteOff())
            --held;
    }
    EXPECT_EQ(held, 0);
    EXPECT_EQ(mostHeld, 2); // legato steps overlap two notes; never a chord
    // The last note must sound for at least 2 time units before the performance ends.
    EXPECT_GE(demo.getEndTime() - lastNoteOn, 2.0);
}

TEST(RenderPlayHeadTest, ReportsTempoAndQuarterNotesOfTheTempoMap)
{
    // At 1000 samples a second, sample 3000 is 3 s.
    RenderPlayHead playHead(1000.0);
    playHead.setTempoChanges({{0.0, 120.0}, {2.0, 60.0}});

    playHead.setSamplePosition(3000); // 3 s: four quarters at 120 bpm, then one at 60 bpm
    const auto position = playHead.getPosition();
    ASSERT_TRUE(position.hasValue());
    EXPECT_TRUE(position->getIsPlaying());
    EXPECT_EQ(*position->getTimeInSamples(), 3000);
    EXPECT_DOUBLE_EQ(*position->getBpm(), 60.0);
    // The position is 4 quarters in 2 s at 120 bpm plus 1 quarter in 1 s at 60 bpm, which is 5.
    EXPECT_DOUBLE_EQ(*position->getPpqPosition(), 5.0);
    // Quarter 5 lies in the bar that starts at quarter 4, which fits bars of four quarters.
    EXPECT_DOUBLE_EQ(*position->getPpqPositionOfLastBarStart(), 4.0);
}
} // namespace
