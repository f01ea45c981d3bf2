/*
 * Unit tests that drive a SynthVoice through its public fields and renderVoice, then check what
 * one block of output does. They cover when the LFO value is sampled, how the two modulation slots
 * add up and when a slot counts as active, velocity and key tracking, the silent wet buffer while
 * the delay is off, empty blocks, the portamento time law and sample-rate changes. The helpers in
 * the anonymous namespace set the voice up for each test: startNote writes note and velocity and
 * opens both envelopes, and setSlot1 writes slot 1's three fields and then calls updateModRouting.
 * render fills fresh buffers with 7.0, so a sample the voice does not write keeps that value.
 */
#include "engine/SynthVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Sample rate every voice here is built with; the portamento and envelope expectations below are
// worked out from it.
constexpr float rate = 44100.0f;

// Output of one render call; the pan modulation starts at -99 so a test can see whether
// renderVoice wrote it.
struct Block
{
    std::vector<float> dry, wet;
    float panModulation = -99.0f;
};

Block render(SynthVoice& voice, int n)
{
    Block block;
    // Each buffer holds at least one sample even for n = 0, so data() points at a real element and
    // EmptyBlockWritesNothing can check that the 7.0 fill is left in place.
    block.dry.assign(static_cast<size_t>(std::max(n, 1)), 7.0f);
    block.wet.assign(static_cast<size_t>(std::max(n, 1)), 7.0f);
    voice.renderVoice(block.dry.data(), block.wet.data(), block.panModulation, n);
    return block;
}

void startNote(SynthVoice& voice, float note, float velocity)
{
    voice.note = note;
    voice.velocity = velocity;
    voice.env1.gateOn();
    voice.env2.gateOn();
}

void setSlot1(SynthVoice& voice, int source, int target, float depth)
{
    voice.modSource1 = source;
    voice.modTarget1 = target;
    voice.modDepth1 = depth;
    voice.updateModRouting();
}

// Root mean square of x from index from to the end, summed in double; from equal to x.size()
// divides 0 by 0 and gives NaN.
float rms(const std::vector<float>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += static_cast<double>(x[i]) * static_cast<double>(x[i]);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(x.size() - from)));
}
} // namespace

// Rendering one sample per call makes held[i] the held LFO value after i + 1 samples: zero for the
// first 255, then a new read at index 255 and at every 128th index after it (383, 511, ...), with
// every other entry repeating its predecessor.
TEST(SynthVoice, LfoValueIsReadEvery128SamplesFirstAt256)
{
    SynthVoice voice(rate);
    voice.lfo.setRate(1.0f); // 55 Hz: the phase moves visibly between reads
    voice.lfo.setStartPhase(0.5f);
    voice.lfo.resetPhase();

    std::vector<float> held;
    for (int i = 0; i < 700; ++i)
    {
        render(voice, 1);
        held.push_back(voice.lfoHeldValue);
    }
    // sample index i holds the value after i + 1 samples
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(held[static_cast<size_t>(i)], 0.0f) << i;
    EXPECT_NE(held[255], 0.0f);
    for (int i = 256; i < 700; ++i)
    {
        const bool readHere = (i + 1 - 256) % 128 == 0;
        if (!readHere)
            ASSERT_EQ(held[static_cast<size_t>(i)], held[static_cast<size_t>(i - 1)]) << i;
        else
            ASSERT_NE(held[static_cast<size_t>(i)], held[static_cast<size_t>(i - 1)]) << i;
    }
}

TEST(SynthVoice, ModulationSlotsAreEvaluatedOncePerBlock)
{
    SynthVoice voice(rate);
    setSlot1(voice, SynthVoice::modSourceCc1, SynthVoice::modTargetPan, 1.0f);
    voice.cc1Value = 127;
    // Slot 1 passes cc1Value through at depth 1, so CC 127 gives 127 x 0.00787401, about 1.0.
    EXPECT_FLOAT_EQ(render(voice, 64).panModulation, 127.0f * 0.00787401f);
    voice.cc1Value = 64;
    EXPECT_FLOAT_EQ(render(voice, 0).panModulation, 64.0f * 0.00787401f) << "set even for an empty block";

    // Both slots on one target add up; a slot aiming at "none" adds nothing.
    voice.modSource2 = SynthVoice::modSourceLastController;
    voice.modTarget2 = SynthVoice::modTargetPan;
    voice.modDepth2 = -0.5f;
    voice.updateModRouting();
    voice.lastControllerValue = 100;
    // Slot 2 at depth -0.5 with a last-controller value of 100 subtracts about 0.394 from slot 1's
    // 64 x 0.00787401, about 0.504.
    EXPECT_FLOAT_EQ(render(voice, 16).panModulation, 64.0f * 0.00787401f - 0.5f * 100.0f * 0.00787401f);
    voice.modTarget2 = SynthVoice::modTargetNone;
    EXPECT_FLOAT_EQ(render(voice, 16).panModulation, 64.0f * 0.00787401f);
}

TEST(SynthVoice, SlotInUseRules)
{
    struct Case
    {
        int source, target;
        float depth;
        bool active;
    };
    // Each case builds a fresh voice and reads modSlot1Active after setSlot1: a source of none, a
    // depth of 0 or a target of 0 leaves the slot inactive, while a depth as small as 0.0001 or a
    // negative depth makes it active.
    const Case cases[] = {
        {SynthVoice::modSourceNone, SynthVoice::modTargetVco1, 1.0f, false},
        {SynthVoice::modSourceVelocity, SynthVoice::modTargetVco1, 0.0f, false},
        {SynthVoice::modSourceVelocity, 0, 1.0f, false},
        {SynthVoice::modSourceVelocity, SynthVoice::modTargetVco1, 0.0001f, true},
        {SynthVoice::modSourceCc2, SynthVoice::modTargetNone, -1.0f, true},
    };
    for (const auto& c : cases)
    {
        SynthVoice voice(rate);
        setSlot1(voice, c.source, c.target, c.depth);
        EXPECT_EQ(voice.modSlot1Active.load(), c.active) << c.source << " " << c.target << " " << c.depth;
    }
}

TEST(SynthVoice, VelocityToAmplifier)
{
    // A velocity slot aimed at the amplifier with depth -1 at velocity 1 silences the note.
    SynthVoice silenced(rate);
    setSlot1(silenced, SynthVoice::modSourceVelocity, SynthVoice::modTargetVca, -1.0f);
    startNote(silenced, 60.0f, 1.0f);
    // Only the second half of the 4096 samples is measured, so the start of the note is left out
    // of the level check.
    const Block a = render(silenced, 4096);
    EXPECT_LT(rms(a.dry, 2048), 1e-6f);

    // With velocity scaling on, velocity 0.5 halves the level of the note at velocity 1.
    SynthVoice loud(rate), soft(rate);
    for (auto* v : {&loud, &soft})
        v->env1VelocityOn = true;
    startNote(loud, 60.0f, 1.0f);
    startNote(soft, 60.0f, 0.5f);
    // Both voices render 8192 samples and are compared over the last 4096; the level ratio must be
    // 0.5 within 0.001.
    const Block l = render(loud, 8192);
    const Block s = render(soft, 8192);
    EXPECT_NEAR(rms(s.dry, 4096) / rms(l.dry, 4096), 0.5f, 1e-3f);
}

TEST(SynthVoice, KeyTrackingMovesTheCutoffControl)
{
    struct Case
    {
        float note, amount, expectedOffset;
    };
    // Key tracking moves the cutoff target by (note - 72) x amount x 0.00195312: note 84 at full
    // tracking gives +12 steps, note 60 gives -12, amount 0.5 halves the offset and amount 0
    // leaves the cutoff at 0.5.
    const Case cases[] = {{84.0f, 1.0f, 12.0f * 0.00195312f},
                          {60.0f, 1.0f, -12.0f * 0.00195312f},
                          {84.0f, 0.0f, 0.0f},
                          {84.0f, 0.5f, 6.0f * 0.00195312f}};
    for (const auto& c : cases)
    {
        SynthVoice voice(rate);
        voice.filter->setCutoff(0.5f);
        voice.filter->setKeyTrack(c.amount);
        voice.note = c.note;
        render(voice, 1);
        EXPECT_FLOAT_EQ(voice.filter->core.target, 0.5f + c.expectedOffset) << c.note << " " << c.amount;
    }
}

// With delayOn false every wet sample is written as 0 even at mix 1, while the dry output still
// carries the note; once delayOn is set, the wet RMS summed over 40 blocks of 1024 samples must
// pass 0.01.
TEST(SynthVoice, WetBufferIsSilentWhileTheDelayIsOff)
{
    SynthVoice voice(rate);
    startNote(voice, 60.0f, 1.0f);
    voice.delay->setMix(1.0f);
    const Block off = render(voice, 2048);
    for (float w : off.wet)
        ASSERT_EQ(w, 0.0f);
    EXPECT_GT(rms(off.dry, 1024), 0.01f);

    voice.delayOn = true;
    float wetEnergy = 0.0f;
    for (int i = 0; i < 40; ++i)
        wetEnergy += rms(render(voice, 1024).wet, 0);
    EXPECT_GT(wetEnergy, 0.01f);
}

// The empty render leaves both buffers at their 7.0 fill but still sets panModulation from -99 to
// 0.
TEST(SynthVoice, EmptyBlockWritesNothing)
{
    SynthVoice voice(rate);
    const Block block = render(voice, 0);
    EXPECT_EQ(block.dry[0], 7.0f);
    EXPECT_EQ(block.wet[0], 7.0f);
    EXPECT_EQ(block.panModulation, 0.0f);
}

TEST(SynthVoice, PortamentoTimeLaw)
{
    struct Case
    {
        float x, timeSamples;
    };
    // At 44.1 kHz, setting 0 gives 4.41 samples (0.1 ms) and 1 gives 26460 samples (0.6 s); 0.3
    // gives 2.9672 x 0.01 s, about 1308.5 samples, and each check allows a relative error of 1e-4.
    const Case cases[] = {{0.0f, 4.41f}, {1.0f, 26460.0f}, {0.3f, 2.9672f * 0.01f * 44100.0f}};
    for (const auto& c : cases)
    {
        SynthVoice voice(rate);
        voice.setPortamentoTime(c.x);
        EXPECT_NEAR(voice.glide->timeSamples.load(), c.timeSamples, c.timeSamples * 1e-4f) << c.x;
    }
}

TEST(SynthVoice, SampleRateChangeKeepsEnvelopeLengthsInSamples)
{
    SynthVoice voice(rate);
    // The attack is 220.5 samples, 5 ms at 44.1 kHz, and keeps that length after the switch to 48
    // kHz; the LFO takes the new rate and the glide length is recomputed at it, 0.0001 s x 48000 =
    // 4.8 samples.
    voice.env1.setAttackRate(0.005f * rate);
    voice.setSampleRate(48000.0f);
    EXPECT_FLOAT_EQ(voice.env1.getAttackRate(), 220.5f);
    EXPECT_EQ(voice.lfo.getSampleRate(), 48000.0f);
    EXPECT_FLOAT_EQ(voice.glide->timeSamples.load(), 0.01f * 0.01f * 48000.0f);
}
