/*
 * Drives the processor through its block call with hand-built MIDI buffers and checks what reaches
 * the engine's voice, what comes back out, and how tempo, block length and sample rate are taken
 * from the host. Each test builds its own processor with makeProcessor, which sets zero inputs and
 * two outputs and then prepares it. renderMessages packs messages into one buffer at positions 0,
 * 1, 2 and so on, then renders one block. Output buffers are pre-filled with 123 so a test can
 * tell written samples from leftovers. FixedPlayHead lets a test choose, block by block, whether a
 * position and a tempo are reported.
 */
#include "core/TarvikAudioProcessor.h"
#include "engine/EngineMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A processor set up the way the plug-in wrappers set it up: no inputs, two outputs.
std::unique_ptr<TarvikAudioProcessor> makeProcessor(double sampleRate = 44100.0, int blockSize = 512)
{
    auto processor = std::make_unique<TarvikAudioProcessor>();
    // The channel counts are set before prepareToPlay, so the two-output layout is already in
    // place when the processor prepares.
    processor->setPlayConfigDetails(0, 2, sampleRate, blockSize);
    processor->prepareToPlay(sampleRate, blockSize);
    return processor;
}

juce::AudioBuffer<float> renderBlock(TarvikAudioProcessor& processor, juce::MidiBuffer& midi, int numSamples,
                                     int channels = 2)
{
    juce::AudioBuffer<float> buffer(channels, numSamples);
    // Any sample that processBlock leaves untouched stays at 123, which fails the zero-magnitude
    // checks further down.
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 123.0f, numSamples);
    processor.processBlock(buffer, midi);
    return buffer;
}

void renderMessages(TarvikAudioProcessor& processor, std::initializer_list<juce::MidiMessage> messages,
                    int numSamples = 64)
{
    juce::MidiBuffer midi;
    int position = 0;
    for (const auto& m : messages)
        midi.addEvent(m, position++);
    renderBlock(processor, midi, numSamples);
}

// A play head whose answer a test changes between blocks, so both missing-position and
// missing-tempo cases can be fed to the processor.
class FixedPlayHead : public juce::AudioPlayHead
{
public:
    // Returns no position at all when hasPosition is false, and a position with no tempo set when
    // bpm is empty.
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!hasPosition)
            return {};
        PositionInfo info;
        if (bpm.hasValue())
            info.setBpm(*bpm);
        return info;
    }

    bool hasPosition = true;
    juce::Optional<double> bpm;
};
} // namespace

TEST(ProcessorMidi, ControllersFeedTheModulationSources)
{
    struct Case
    {
        const char* what;
        int cc1Number, cc2Number;
        int controller, value;
        int expectedLast, expectedCc1, expectedCc2;
    };
    // With cc1Number 1 and cc2Number 2, controller 7 only updates lastControllerValue but still
    // resets both cc values from 11 and 22 to 0. A matching controller writes its own value and
    // zeroes the other one. When both numbers are 5, one message feeds both.
    const Case cases[] = {
        {"other controller zeroes the chosen ones", 1, 2, 7, 100, 100, 0, 0},
        {"cc2 feeds cc2 only", 1, 2, 2, 90, 90, 0, 90},
        {"cc1 feeds cc1 only", 1, 2, 1, 64, 64, 64, 0},
        {"equal numbers feed both", 5, 5, 5, 33, 33, 33, 33},
    };
    for (const auto& c : cases)
    {
        auto processor = makeProcessor();
        SynthVoice& voice = *processor->getEngine()->voice;
        voice.cc1Number = c.cc1Number;
        voice.cc2Number = c.cc2Number;
        // Non-zero starting values make a reset to 0 visible.
        voice.cc1Value = 11;
        voice.cc2Value = 22;
        renderMessages(*processor, {juce::MidiMessage::controllerEvent(1, c.controller, c.value)});
        EXPECT_EQ(voice.lastControllerValue, c.expectedLast) << c.what;
        EXPECT_EQ(voice.cc1Value, c.expectedCc1) << c.what;
        EXPECT_EQ(voice.cc2Value, c.expectedCc2) << c.what;
    }
}

TEST(ProcessorMidi, IgnoredMessagesChangeNothing)
{
    // Besides the two controllers, this list has channel pressure, which is ignored here while
    // polyphonic aftertouch below does set aftertouchValue.
    const juce::MidiMessage ignored[] = {
        juce::MidiMessage::controllerEvent(1, 120, 99), // all sound off
        juce::MidiMessage::controllerEvent(4, 123, 99), // all notes off
        juce::MidiMessage::channelPressureChange(1, 100),
        juce::MidiMessage::programChange(1, 5),
        juce::MidiMessage::midiStop(),
        juce::MidiMessage::createSysExMessage("\x01\x02\x03", 3),
    };
    for (const auto& message : ignored)
    {
        auto processor = makeProcessor();
        SynthVoice& voice = *processor->getEngine()->voice;
        // Arbitrary non-zero values, so a write by any of these messages is caught.
        voice.lastControllerValue = 17;
        voice.cc1Value = 18;
        voice.aftertouchValue = 19;
        renderMessages(*processor, {message});
        EXPECT_EQ(voice.lastControllerValue, 17) << message.getDescription();
        EXPECT_EQ(voice.cc1Value, 18) << message.getDescription();
        EXPECT_EQ(voice.aftertouchValue, 19) << message.getDescription();
        // State 0 is the envelope state of a freshly prepared processor, so it shows the message
        // started no note.
        EXPECT_EQ(voice.env1.getState(), 0) << message.getDescription();
    }
}

TEST(ProcessorMidi, NotesOnEveryChannel)
{
    // Every channel from 1 to 16 must reach the voice; none is filtered out.
    for (int channel = 1; channel <= 16; ++channel)
    {
        auto processor = makeProcessor();
        SynthVoice& voice = *processor->getEngine()->voice;
        renderMessages(*processor, {juce::MidiMessage::noteOn(channel, 64, static_cast<juce::uint8>(127))});
        EXPECT_EQ(voice.note, 64.0f);
        EXPECT_EQ(voice.velocity, 1.0f) << "velocity 127 is exactly 1";
        EXPECT_NE(voice.env1.getState(), 0);

        // A note-on with velocity 0 counts as a note-off; state 4 is the state this test names as
        // release.
        renderMessages(*processor, {juce::MidiMessage::noteOn(channel, 64, static_cast<juce::uint8>(0))});
        EXPECT_EQ(voice.env1.getState(), 4) << "velocity 0 releases";

        // A note-on and a note-off at positions 0 and 1 of one block both take effect in order,
        // leaving the envelope released.
        renderMessages(*processor, {juce::MidiMessage::noteOn(channel, 60, static_cast<juce::uint8>(64)),
                                    juce::MidiMessage::noteOff(channel, 60)});
        EXPECT_EQ(voice.env1.getState(), 4);
        // 0.007874016 is about 1/127, so velocity 64 gives roughly 0.504.
        EXPECT_FLOAT_EQ(voice.velocity, 64.0f * 0.007874016f);
    }
}

TEST(ProcessorMidi, PitchBendAndAftertouch)
{
    struct Case
    {
        int wheel;
        float expected;
    };
    // The expected values fit (wheel − 8192) / 8191.5. So 0 lands just below −1, 16383 just below
    // 1, 8192 exactly at 0, and 4096 at about −0.50003.
    const Case cases[] = {
        {0, -1.00006103515625f}, {8192, 0.0f}, {16383, 0.99993896484375f}, {4096, -0.50003051757812f}};
    for (const auto& c : cases)
    {
        auto processor = makeProcessor();
        renderMessages(*processor, {juce::MidiMessage::pitchWheel(3, c.wheel)});
        EXPECT_FLOAT_EQ(processor->getEngine()->voice->pitchBend, c.expected) << c.wheel;
    }

    auto processor = makeProcessor();
    // Polyphonic aftertouch for note 40 stores its pressure of 77 even though no note is playing.
    renderMessages(*processor, {juce::MidiMessage::aftertouchChange(9, 40, 77)});
    EXPECT_EQ(processor->getEngine()->voice->aftertouchValue, 77);
}

TEST(ProcessorMidi, MalformedDataBytesAreRefused)
{
    auto processor = makeProcessor();
    juce::MidiBuffer midi;
    // The first message's second byte has its top bit set, which a MIDI data byte may not have,
    // and the second message is one byte short; neither may start a note.
    const juce::uint8 badNote[] = {0x90, 0xc8, 0x40};
    const juce::uint8 shortNote[] = {0x90, 0x40};
    midi.addEvent(badNote, 3, 0);
    midi.addEvent(shortNote, 2, 1);
    renderBlock(*processor, midi, 64);
    EXPECT_EQ(processor->getEngine()->voice->env1.getState(), 0);
}

TEST(ProcessorMidi, EventsTakeEffectAtTheStartOfTheirBlock)
{
    auto early = makeProcessor();
    auto late = makeProcessor();
    juce::MidiBuffer atStart, atEnd;
    atStart.addEvent(juce::MidiMessage::noteOn(1, 60, 0.8f), 0);
    atEnd.addEvent(juce::MidiMessage::noteOn(1, 60, 0.8f), 500);
    // A note at position 500 renders sample for sample like one at 0, so every event of a block is
    // applied before any of its samples are computed.
    const auto a = renderBlock(*early, atStart, 512);
    const auto b = renderBlock(*late, atEnd, 512);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ(a.getSample(c, i), b.getSample(c, i));
    // The note does sound, so the equality is not just two silent blocks.
    EXPECT_NE(a.getMagnitude(0, 512), 0.0f);
}

TEST(ProcessorMidi, EventsOutsideTheBlockAreDropped)
{
    auto processor = makeProcessor();
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.8f), 64); // one past the end
    renderBlock(*processor, midi, 64);
    juce::MidiBuffer none;
    // A following empty block would show a note carried over; state 0 proves the note was dropped,
    // not deferred.
    renderBlock(*processor, none, 64);
    EXPECT_EQ(processor->getEngine()->voice->env1.getState(), 0);

    juce::MidiBuffer forEmptyBlock;
    forEmptyBlock.addEvent(juce::MidiMessage::noteOn(1, 60, 0.8f), 0);
    // A zero-sample block neither applies its event nor keeps it for the next block.
    renderBlock(*processor, forEmptyBlock, 0);
    renderBlock(*processor, none, 64);
    EXPECT_EQ(processor->getEngine()->voice->env1.getState(), 0) << "a block of 0 samples loses its events";
}

TEST(ProcessorMidi, MidiPassesThroughUntouched)
{
    auto processor = makeProcessor();
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(2, 60, 0.8f), 3);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 120, 0), 9);
    // Position 700 lies past the 64-sample block, yet this event too must come back as it was.
    midi.addEvent(juce::MidiMessage::programChange(1, 3), 700);
    // The copy taken before rendering is the reference for each event's position, size and raw
    // bytes.
    const juce::MidiBuffer copy(midi);
    renderBlock(*processor, midi, 64);
    ASSERT_EQ(midi.getNumEvents(), copy.getNumEvents());
    auto it = copy.begin();
    for (const auto metadata : midi)
    {
        const auto expected = *it++;
        EXPECT_EQ(metadata.samplePosition, expected.samplePosition);
        EXPECT_EQ(metadata.getMessage().getRawDataSize(), expected.getMessage().getRawDataSize());
        EXPECT_EQ(0, std::memcmp(metadata.data, expected.data, static_cast<size_t>(metadata.numBytes)));
    }
}

TEST(Processor, OutputChannelsAreOverwrittenAndExtraLayoutsStaySilent)
{
    auto processor = makeProcessor();
    juce::MidiBuffer none;
    const auto stereo = renderBlock(*processor, none, 128);
    // With no notes, the output writes exact zeros over the 123 fill.
    EXPECT_EQ(stereo.getMagnitude(0, 128), 0.0f);

    // With any layout other than two outputs the outputs are cleared and nothing renders.
    processor->setPlayConfigDetails(0, 3, 44100.0, 128);
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    // With three outputs, the note at position 0 is not played: all three channels are zero and
    // the envelope stays in its initial state.
    const auto three = renderBlock(*processor, note, 128, 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(three.getMagnitude(c, 0, 128), 0.0f);
    EXPECT_EQ(processor->getEngine()->voice->env1.getState(), 0);
}

TEST(Processor, TempoComesFromThePlayHead)
{
    auto processor = makeProcessor();
    FixedPlayHead head;
    processor->setPlayHead(&head);
    juce::MidiBuffer none;

    struct Step
    {
        bool hasPosition;
        juce::Optional<double> bpm;
        float expected;
    };
    // The first step sets 140. Zero, negative and missing tempos, as well as a missing position,
    // all keep the last accepted 140. A tempo of 90.5 is taken as it is.
    const Step steps[] = {
        {true, 140.0, 140.0f}, {true, 0.0, 140.0f},   {true, -5.0, 140.0f},
        {true, {}, 140.0f},    {false, 90.0, 140.0f}, {true, 90.5, 90.5f},
    };
    for (const auto& step : steps)
    {
        head.hasPosition = step.hasPosition;
        head.bpm = step.bpm;
        renderBlock(*processor, none, 32);
        // After each block, the processor's tempo and the engine's bpm must agree.
        EXPECT_EQ(processor->tempo, step.expected);
        EXPECT_EQ(processor->getEngine()->bpm, step.expected);
    }
    // Detaches the play head before the local FixedPlayHead goes out of scope.
    processor->setPlayHead(nullptr);
}

TEST(Processor, BlockLengthChangesResizeOnlyAbove512)
{
    auto processor = makeProcessor();
    juce::MidiBuffer none;
    // The work buffer starts at the prepared 512 and only grows. 600 enlarges it; 300, 600 and 64
    // fit and leave it at 600; 4096 enlarges it again. lastBlockSize follows every block.
    const int lengths[] = {600, 300, 600, 64, 4096};
    const int expectedBuffer[] = {600, 600, 600, 600, 4096};
    for (size_t i = 0; i < std::size(lengths); ++i)
    {
        renderBlock(*processor, none, lengths[i]);
        EXPECT_EQ(processor->lastBlockSize, lengths[i]);
        EXPECT_EQ(processor->getEngine()->getWorkBufferSize(), expectedBuffer[i]);
    }
}

// The host's rate reaches the engine only when it differs from the stored one. A re-rate shows in
// the engine: the volume smoother's ramp is cut short, the delay line is allocated anew and empty,
// the LFO's increment follows the rate. At the stored rate none of that happens.
TEST(Processor, PrepareToPlayReRatesOnlyOnChange)
{
    // No prepareToPlay happens here before the checks, yet the first prepareToPlay at 44100
    // changes nothing, so the stored rate is already 44100.
    auto processor = std::make_unique<TarvikAudioProcessor>();
    processor->setPlayConfigDetails(0, 2, 44100.0, 512);
    SynthEngine& engine = *processor->getEngine();
    SynthVoice& voice = *engine.voice;
    DelayEffect& delay = *voice.delay;

    // The delay line holds sound, and the volume is on its way to a new target.
    processor->parameterChanged("delay_onoff", 1.0f);
    juce::MidiBuffer notes;
    notes.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8{100}), 0);
    renderBlock(*processor, notes, 512);
    juce::MidiBuffer none;
    renderBlock(*processor, none, 512);
    // The 64-sample block after the volume change leaves the smoother partway along its ramp.
    processor->parameterChanged("out_vol", 0.25f);
    renderBlock(*processor, none, 64);
    ASSERT_TRUE(engine.volumeSmoother.isSmoothing());
    const float volume = engine.volumeSmoother.getCurrentValue();
    // Copies the delay contents so they can be compared after prepareToPlay.
    const juce::Array<float> line = delay.buffer;
    const int writePosition = delay.writePos;
    ASSERT_GT(juce::FloatVectorOperations::findMaximum(line.getRawDataPointer(), line.size()), 0.0f);
    const float lfoIncrement = voice.lfo.getIncrement();

    // At the stored rate, the ramp, delay contents, write position and LFO increment must stay
    // exactly as before.
    processor->prepareToPlay(44100.0, 512);
    EXPECT_EQ(processor->sampleRate, 44100.0f);
    EXPECT_EQ(engine.sampleRate, 44100.0f);
    EXPECT_TRUE(engine.volumeSmoother.isSmoothing());
    EXPECT_EQ(engine.volumeSmoother.getCurrentValue(), volume);
    EXPECT_EQ(delay.writePos, writePosition);
    EXPECT_TRUE(delay.buffer == line);
    EXPECT_EQ(voice.lfo.getIncrement(), lfoIncrement);

    // A new rate cuts the smoother to its target and rebuilds the delay line as 4 × 48000 = 192000
    // zeroed samples with the write position at index 191999. The LFO increment becomes the mapped
    // default lfo_rate of 0.3 divided by 48000.
    processor->prepareToPlay(48000.0, 512);
    EXPECT_EQ(processor->sampleRate, 48000.0f);
    EXPECT_EQ(engine.sampleRate, 48000.0f);
    EXPECT_EQ(voice.sampleRate.load(), 48000.0f);
    EXPECT_FALSE(engine.volumeSmoother.isSmoothing());
    EXPECT_EQ(engine.volumeSmoother.getCurrentValue(), engine.volumeSmoother.getTargetValue());
    EXPECT_EQ(delay.buffer.size(), 4 * 48000);
    EXPECT_EQ(delay.writePos, 4 * 48000 - 1);
    EXPECT_EQ(
        juce::FloatVectorOperations::findMinAndMax(delay.buffer.getRawDataPointer(), delay.buffer.size()),
        juce::Range<float>());
    EXPECT_EQ(voice.lfo.getIncrement(), mapNormalisedToLog_0p1_55(0.3f) / 48000.0f);
    // The limiter keeps the rate it was built with.
    EXPECT_EQ(engine.limiter->getSampleRate(), 44100.0f);

    // Zero, negative, NaN and infinite rates are refused, leaving 48000 in both the processor and
    // the engine.
    for (const double bad :
         {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    {
        processor->prepareToPlay(bad, 512);
        EXPECT_EQ(processor->sampleRate, 48000.0f) << bad;
        EXPECT_EQ(engine.sampleRate, 48000.0f) << bad;
    }
}

TEST(Processor, Identity)
{
    TarvikAudioProcessor processor;
    EXPECT_EQ(processor.getName(), "Tarvik");
    EXPECT_TRUE(processor.acceptsMidi());
    // Reporting MIDI output fits the pass-through test, where incoming events come back unchanged.
    EXPECT_TRUE(processor.producesMidi());
    EXPECT_TRUE(processor.hasEditor());
    EXPECT_EQ(processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ(processor.getNumPrograms(), 1);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.getProgramName(0), "Default");
    EXPECT_EQ(processor.pluginVersion, "1.5.51");
}
