/*
 * Renders each built plug-in through the host and checks what comes back. A fixed MIDI figure
 * played at two rates and six block sizes must give finite stereo of the full length in the
 * expected number of blocks. MIDI sent in must come out unchanged, with VST3's parameter-carried
 * events compared by block and content instead of position. Two fresh instances must produce
 * bit-identical audio.
 */
#include "BuiltPluginTest.h"

#include <algorithm>
#include <cstring>

namespace
{
// A short monophonic figure with a legato overlap, a bend and a controller, and a note left held.
juce::MidiBuffer playedFigure()
{
    juce::MidiBuffer events;
    // Positions are in samples: the second note starts at 5000 while the first lasts to 9000 (the
    // legato overlap), and the note at 20000 is never released.
    events.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8{100}), 0);
    events.addEvent(juce::MidiMessage::noteOn(1, 67, juce::uint8{90}), 5000);
    // 12000 bends up from the wheel's centre, 8192, to which the event at 15500 returns it.
    events.addEvent(juce::MidiMessage::pitchWheel(1, 12000), 6000);
    events.addEvent(juce::MidiMessage::controllerEvent(1, 1, 90), 7000);
    events.addEvent(juce::MidiMessage::noteOff(1, 60), 9000);
    events.addEvent(juce::MidiMessage::noteOff(1, 67), 15000);
    events.addEvent(juce::MidiMessage::pitchWheel(1, 8192), 15500);
    events.addEvent(juce::MidiMessage::noteOn(1, 48, juce::uint8{127}), 20000);
    return events;
}

// Three blocks of the largest size, so every block size plays the whole figure.
constexpr int figureLength = 3 * 8192;

struct BlockCase
{
    BuiltPlugin plugin;
    double sampleRate;
    int blockSize;
};

std::ostream& operator<<(std::ostream& stream, const BlockCase& c)
{
    return stream << c.plugin << " at " << c.sampleRate << " Hz, blocks of " << c.blockSize;
}

// Two rates and six sizes give twelve cases per built plug-in; 600 does not divide 24576, so its
// last block is partial, and size 1 makes a block of every sample.
std::vector<BlockCase> blockCases()
{
    std::vector<BlockCase> cases;
    for (const auto& plugin : builtPlugins())
        for (const double rate : {44100.0, 48000.0})
            for (const int block : {1, 64, 512, 600, 4096, 8192})
                cases.push_back({plugin, rate, block});
    return cases;
}

// The rate is cast to int so the name carries no decimal point, e.g. label_44100Hz_600, since
// gtest names allow only letters, digits and underscores.
std::string blockCaseName(const ::testing::TestParamInfo<BlockCase>& info)
{
    const auto& c = info.param;
    return std::string(c.plugin.label) + "_" + std::to_string(static_cast<int>(c.sampleRate)) + "Hz_" +
           std::to_string(c.blockSize);
}

class PluginBlockSizeTest : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(PluginBlockSizeTest, RendersFiniteStereoAtEveryBlockSize)
{
    const auto& c = GetParam();
    PluginLoader loader;
    auto loaded = loader.load(juce::File(c.plugin.path), c.sampleRate, c.blockSize);
    ASSERT_NE(loaded.instance, nullptr) << loaded.error;

    const auto result = renderMidi(*loaded.instance, playedFigure(), figureLength, c.sampleRate, c.blockSize);

    EXPECT_EQ(result.audio.getNumChannels(), 2);
    EXPECT_EQ(result.audio.getNumSamples(), figureLength);
    // Ceiling division: 24576 in blocks of 600 gives (24576 + 599) / 600 = 41 blocks.
    EXPECT_EQ(result.blocksProcessed, (figureLength + c.blockSize - 1) / c.blockSize);
    EXPECT_TRUE(allFinite(result.audio));
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginBlockSizeTest, ::testing::ValuesIn(blockCases()), blockCaseName);

class PluginRenderTest : public BuiltPluginTest
{
};

// Used both to render the pass-through test and to compute block indices in comparableEvents, so
// the two must stay equal.
constexpr int midiBlockSize = 512;

// Events a VST3 host sends as parameter changes: the JUCE host applies those at the start of the
// block, in parameter order, so in that format only their content and their block come back.
bool travelsAsParameterInVst3(const juce::MidiMessage& message)
{
    // Polyphonic aftertouch is not in this list, so it keeps its exact position even in VST3.
    return message.isController() || message.isPitchWheel() || message.isChannelPressure();
}

// The events as a host can compare them: all with their positions, or (VST3) the note events with
// their positions and the controller-type events by block and content.
std::vector<std::string> comparableEvents(const juce::MidiBuffer& events, bool isVst3)
{
    juce::MidiBuffer positioned;
    std::vector<std::string> controllers;
    for (const auto event : events)
    {
        const auto message = event.getMessage();
        // The block index is the position divided by 512: the controller at 17 falls in block 0,
        // the one at 600 in block 1.
        if (isVst3 && travelsAsParameterInVst3(message))
            controllers.push_back("block " + std::to_string(event.samplePosition / midiBlockSize) + ": " +
                                  describeMessage(message));
        else
            positioned.addEvent(message, event.samplePosition);
    }
    // Sorting removes the order within a block, which VST3 sets by parameter rather than by time.
    std::sort(controllers.begin(), controllers.end());
    auto described = describeEvents(positioned);
    described.insert(described.end(), controllers.begin(), controllers.end());
    return described;
}

TEST_P(PluginRenderTest, PassesIncomingMidiOnUnchanged)
{
    juce::MidiBuffer events;
    events.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8{100}), 0);
    events.addEvent(juce::MidiMessage::controllerEvent(1, 7, 99), 17);
    events.addEvent(juce::MidiMessage::pitchWheel(1, 1234), 100);
    events.addEvent(juce::MidiMessage::aftertouchChange(1, 60, 55), 200);
    events.addEvent(juce::MidiMessage::channelPressureChange(1, 33), 250);
    events.addEvent(juce::MidiMessage::noteOff(1, 60, juce::uint8{64}), 300);
    // 511 and 512 sit on either side of the first block boundary, and 1023 is the last sample of
    // the two blocks.
    events.addEvent(juce::MidiMessage::noteOn(10, 36, juce::uint8{127}), 511);
    events.addEvent(juce::MidiMessage::noteOn(16, 72, juce::uint8{1}), 512);
    events.addEvent(juce::MidiMessage::controllerEvent(16, 1, 0), 600);
    events.addEvent(juce::MidiMessage::noteOff(10, 36), 700);
    events.addEvent(juce::MidiMessage::noteOff(16, 72), 1023);

    const auto result = renderMidi(plugin(), events, 2 * midiBlockSize, 44100.0, midiBlockSize);

    const bool isVst3 = GetParam().isVst3;
    EXPECT_EQ(comparableEvents(result.midiOut, isVst3), comparableEvents(events, isVst3));
}

TEST_P(PluginRenderTest, FreshInstancesRenderTheSame)
{
    auto second = load();
    ASSERT_NE(second.instance, nullptr);

    // Both renders use renderMidi's default rate and block size, so they differ only in the
    // instance.
    const auto first = renderMidi(plugin(), playedFigure(), figureLength);
    const auto again = renderMidi(*second.instance, playedFigure(), figureLength);

    ASSERT_EQ(first.audio.getNumSamples(), again.audio.getNumSamples());
    // memcmp demands bit-identical samples, so any state that differs between two fresh instances
    // fails here rather than passing within a tolerance.
    for (int channel = 0; channel < first.audio.getNumChannels(); ++channel)
        EXPECT_EQ(std::memcmp(first.audio.getReadPointer(channel), again.audio.getReadPointer(channel),
                              sizeof(float) * static_cast<size_t>(first.audio.getNumSamples())),
                  0)
            << "channel " << channel;
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginRenderTest, ::testing::ValuesIn(builtPlugins()),
                         builtPluginName);
} // namespace
