/*
 * Tests the engine's mapping helpers and SynthEngine's block rendering: the dry and delay pan
 * laws, pan clamping under modulation, per-block volume steps, smoother advance on empty blocks,
 * work-buffer sizing, chunked rendering of long blocks, and sample-rate propagation. Most tests
 * start from makeSoundingEngine, which holds a note with the limiter off and renders until the
 * smoothers settle. Many then render two engines side by side and compare ratios or differences,
 * so a single setting is isolated. render concatenates fixed-size blocks so a test can index the
 * whole output.
 */
#include "engine/EngineMath.h"
#include "engine/SynthEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float rate = 44100.0f;

struct Stereo
{
    std::vector<float> left, right;
};

// Renders blocks of the given length and returns the concatenated output.
Stereo render(SynthEngine& engine, int blocks, int blockSize)
{
    Stereo out;
    // The two buffers are reused for every block, and each rendered block is appended to out.
    std::vector<float> l(static_cast<size_t>(blockSize)), r(static_cast<size_t>(blockSize));
    for (int b = 0; b < blocks; ++b)
    {
        engine.renderBlock(l.data(), r.data(), blockSize);
        out.left.insert(out.left.end(), l.begin(), l.end());
        out.right.insert(out.right.end(), r.begin(), r.end());
    }
    return out;
}

// An engine holding a note, limiter off, with the smoothers settled at their targets.
std::unique_ptr<SynthEngine> makeSoundingEngine()
{
    auto engine = std::make_unique<SynthEngine>(rate);
    // The limiter stage is off, so it is left out of the ratios and differences these tests
    // compare.
    engine->limiterOn = false;
    engine->noteOn(1.0f, 57);
    // 40 blocks of 64 is 2560 samples, about 58 ms, for the smoothers to reach their targets.
    render(*engine, 40, 64);
    return engine;
}
} // namespace

TEST(EngineMath, MapWithSkew)
{
    struct Case
    {
        double x, srcMin, srcMax, dstMin, dstMax, exponent, expected;
    };
    // The rows fit t = (x - srcMin)/(srcMax - srcMin), shaped as sign(t)·|t|^exponent and mapped
    // onto dstMin..dstMax. For example, 0.51 on 0.5..1 gives t = 0.02, and 0.01 + 1.99·0.02 =
    // 0.0498.
    const Case cases[] = {
        {0.25, 0.0, 0.5, -1.0, 1.0, 1.0, 0.0},    // midpoint of a linear bipolar map
        {0.7, 0.3, 0.3, 2.0, 5.0, 2.0, 2.0},      // empty source range gives dstMin
        {-0.3, 0.3, 0.3, 2.0, 5.0, 2.0, 2.0},     //
        {0.75, 0.5, 1.0, 0.0, 1.0, 2.0, 0.25},    // power curve
        {0.0, 0.5, 1.0, 0.0, 1.0, 2.0, -1.0},     // below the source range keeps the sign
        {0.51, 0.5, 1.0, 0.01, 2.0, 1.0, 0.0498}, // fine tune just right of centre
        {0.5, 0.5, 0.0, -0.01, -2.0, 1.0, -0.01}, // t = 0 gives dstMin exactly
        {1.5, 0.5, 1.0, 0.0, 1.0, 1.0, 2.0},      // not clamped
    };
    for (const auto& c : cases)
        EXPECT_NEAR(mapWithSkew(c.x, c.srcMin, c.srcMax, c.dstMin, c.dstMax, c.exponent), c.expected, 1e-12)
            << "x=" << c.x;
}

TEST(EngineMath, LfoRateLaw)
{
    // A log law 0.1·550^x: 0.3 gives 0.1·550^0.3 ≈ 0.664, and 0.5 gives the geometric mean √5.5 ≈
    // 2.345.
    EXPECT_NEAR(mapNormalisedToLog_0p1_55(0.0f), 0.1f, 1e-6f);
    EXPECT_NEAR(mapNormalisedToLog_0p1_55(0.3f), 0.66391f, 1e-5f);
    EXPECT_NEAR(mapNormalisedToLog_0p1_55(1.0f), 55.0f, 1e-4f);
    EXPECT_NEAR(mapNormalisedToLog_0p1_55(0.5f), std::sqrt(0.1 * 55.0), 1e-4);
}

TEST(SynthEngine, MissingNoteRendersSilence)
{
    SynthEngine engine(rate);
    const Stereo out = render(engine, 8, 512);
    for (size_t i = 0; i < out.left.size(); ++i)
    {
        // Without noteOn the output must be exactly zero, not merely quiet.
        ASSERT_EQ(out.left[i], 0.0f);
        ASSERT_EQ(out.right[i], 0.0f);
    }
}

TEST(SynthEngine, DryPanIsLinear)
{
    for (const float pan : {0.5f, 0.25f, 0.9f})
    {
        auto engine = makeSoundingEngine();
        engine->setPanTarget(pan);
        render(*engine, 40, 64); // let the pan ramp finish
        const Stereo out = render(*engine, 4, 256);
        int compared = 0;
        for (size_t i = 0; i < out.left.size(); ++i)
        {
            // Near-zero right samples are skipped so the ratio is not taken against a tiny
            // divisor.
            if (std::abs(out.right[i]) < 1e-3f)
                continue;
            // A ratio of (1-pan)/pan means dry gains of 1-pan and pan; pan 0.25 gives 3.
            EXPECT_NEAR(out.left[i] / out.right[i], (1.0f - pan) / pan, 1e-4f) << "pan " << pan;
            ++compared;
        }
        // More than 500 of the 1024 samples must be compared, so the check cannot pass on a
        // near-silent signal.
        EXPECT_GT(compared, 500);
    }
}

TEST(SynthEngine, PanModulationBeyondTheEndsIsClamped)
{
    auto engine = makeSoundingEngine();
    engine->voice->modSource1 = SynthVoice::modSourceCc1;
    engine->voice->modTarget1 = SynthVoice::modTargetPan;
    engine->voice->modDepth1 = 1.0f;
    engine->voice->updateModRouting();
    engine->voice->cc1Value = 127;
    engine->setPanTarget(0.5f);
    const Stereo right = render(*engine, 4, 256);

    // Flipping the depth pushes the same modulation past the left end; routing is updated again
    // for the new depth.
    engine->voice->modDepth1 = -1.0f;
    engine->voice->updateModRouting();
    const Stereo left = render(*engine, 4, 256);

    float rightEnergy = 0.0f, leftEnergy = 0.0f;
    for (size_t i = 0; i < right.left.size(); ++i)
    {
        // pan 0.5 + 0.9999993 is clamped to 1: nothing of the dry signal remains on the left
        ASSERT_EQ(right.left[i], 0.0f);
        rightEnergy += right.right[i] * right.right[i];
        // pan 0.5 - 0.9999993 is clamped to 0
        ASSERT_EQ(left.right[i], 0.0f);
        leftEnergy += left.left[i] * left.left[i];
    }
    // The sounding side must still carry energy, so the clamp moves the signal rather than muting
    // it.
    EXPECT_GT(rightEnergy, 1.0f);
    EXPECT_GT(leftEnergy, 1.0f);
}

TEST(SynthEngine, DelaySignalIsSplitByItsOwnGains)
{
    // Two identical engines, one with the delay on: the difference of their outputs is the
    // delay signal alone, which reaches the outputs at the delay-pan gains whatever the dry pan.
    for (const float delayPan : {0.5f, 0.2f})
    {
        auto dry = makeSoundingEngine();
        auto withDelay = makeSoundingEngine();
        for (auto* e : {dry.get(), withDelay.get()})
        {
            // Equal-power delay pan: √(1-p) left and √p right, so the wet ratio is √((1-p)/p), for
            // example 2 at p = 0.2.
            e->delayWetGainLeft = std::sqrt(1.0f - delayPan);
            e->delayWetGainRight = std::sqrt(delayPan);
            // The dry pan of 0.1 differs from the delay pan, which shows that the delay split does
            // not follow it.
            e->setPanTarget(0.1f);
            // Both engines get the same delay settings so that delayOn is their only difference.
            e->voice->delay->setMix(1.0f);
            e->voice->delay->setDelayTime(0.0f);
        }
        withDelay->voice->delayOn = true;
        const Stereo a = render(*dry, 40, 256);
        const Stereo b = render(*withDelay, 40, 256);

        int compared = 0;
        for (size_t i = 0; i < a.left.size(); ++i)
        {
            // Both engines hold the same note from the same state, so subtracting the dry engine
            // leaves only the delay's contribution.
            const float wetLeft = b.left[i] - a.left[i];
            const float wetRight = b.right[i] - a.right[i];
            if (std::abs(wetRight) < 1e-3f)
                continue;
            EXPECT_NEAR(wetLeft / wetRight, std::sqrt((1.0f - delayPan) / delayPan), 2e-3f);
            ++compared;
        }
        EXPECT_GT(compared, 1000) << "the delay must be heard";
    }
}

TEST(SynthEngine, VolumeMovesOncePerBlockInEqualSteps)
{
    auto reference = makeSoundingEngine();
    auto changed = makeSoundingEngine();
    changed->setVolumeTarget(0.4f);

    // 0.0004·44100 = 17.64, floored to 17 renderBlock calls, whatever the block size.
    const int steps =
        static_cast<int>(std::floor(0.0004 * static_cast<double>(rate))); // 17 blocks, not samples
    ASSERT_EQ(steps, 17);
    const int blockSize = 32;
    std::vector<float> gains;
    for (int block = 0; block < steps + 3; ++block)
    {
        const Stereo a = render(*reference, 1, blockSize);
        const Stereo b = render(*changed, 1, blockSize);
        float ratio = -1.0f;
        for (int i = 0; i < blockSize; ++i)
        {
            if (std::abs(a.left[static_cast<size_t>(i)]) < 1e-3f)
                continue;
            // b/a is the changed gain relative to the reference; times the reference volume of 0.8
            // it becomes the absolute gain.
            const float r = b.left[static_cast<size_t>(i)] / a.left[static_cast<size_t>(i)] * 0.8f;
            if (ratio < 0.0f)
                ratio = r;
            EXPECT_NEAR(r, ratio, 1e-5f) << "gain constant within block " << block;
        }
        ASSERT_GE(ratio, 0.0f);
        gains.push_back(ratio);
    }
    // Linear steps of -0.4/17 ≈ -0.0235. Block k carries 0.8 + step·(k+1), so the first block has
    // already moved and block 17 sits at 0.4.
    const float step = (0.4f - 0.8f) / static_cast<float>(steps);
    for (int block = 0; block < steps; ++block)
        EXPECT_NEAR(gains[static_cast<size_t>(block)], 0.8f + step * static_cast<float>(block + 1), 1e-4f);
    EXPECT_NEAR(gains[static_cast<size_t>(steps)], 0.4f, 1e-6f);
    EXPECT_NEAR(gains[static_cast<size_t>(steps + 2)], 0.4f, 1e-6f);
}

TEST(SynthEngine, EmptyBlockStillAdvancesTheSmoothers)
{
    auto a = makeSoundingEngine();
    auto b = makeSoundingEngine();
    a->setVolumeTarget(0.2f);
    b->setVolumeTarget(0.2f);
    for (int i = 0; i < 17; ++i)
        a->renderBlock(nullptr, nullptr, 0);
    // a has finished its ramp without rendering; b is still at the start of it
    EXPECT_FLOAT_EQ(a->volumeSmoother.getCurrentValue(), 0.2f);
    EXPECT_FLOAT_EQ(b->volumeSmoother.getCurrentValue(), 0.8f);
}

TEST(SynthEngine, WorkBuffersGrowOnlyForLongBlocks)
{
    // Storage reserved ahead (for the host's longest block) does not change the sizes.
    for (const int reserved : {0, 10000})
    {
        SCOPED_TRACE(reserved);
        SynthEngine engine(rate);
        engine.reserveBlockCapacity(reserved);
        struct Step
        {
            int blockSize, expectedBufferSize, expectedDriveSize;
        };
        // Read from the rows: the sizes start at 4048 and 512. A block of up to 512 leaves both
        // unchanged, while any longer block sets both to exactly its length, even shrinking 8192
        // down to 600.
        const Step steps[] = {{256, 4048, 512},   {512, 4048, 512},  {600, 600, 600},    {256, 600, 600},
                              {4096, 4096, 4096}, {300, 4096, 4096}, {8192, 8192, 8192}, {600, 600, 600}};
        for (const auto& step : steps)
        {
            engine.setBlockSize(step.blockSize);
            EXPECT_EQ(engine.getWorkBufferSize(), step.expectedBufferSize)
                << "after a block of " << step.blockSize;
            EXPECT_EQ(engine.voice->drive.getWorkBufferSize(), step.expectedDriveSize);
            std::vector<float> l(static_cast<size_t>(step.blockSize)), r(static_cast<size_t>(step.blockSize));
            // Each size is then exercised by rendering a block of that length.
            engine.renderBlock(l.data(), r.data(), step.blockSize);
        }
    }
}

TEST(SynthEngine, BlockLongerThanTheWorkBuffersRendersInChunks)
{
    // Given more samples than its buffers hold (without setBlockSize), the engine renders the
    // block as consecutive chunks of the buffer length and writes exactly the samples asked for.
    auto whole = makeSoundingEngine();
    auto chunks = makeSoundingEngine();
    // The delay is on in both engines, so its path must also match across chunk boundaries.
    whole->voice->delayOn = true;
    chunks->voice->delayOn = true;
    ASSERT_EQ(whole->getWorkBufferSize(), 4048);

    // 8196 samples: two full 4048-sample chunks and a remainder of 100.
    const int n = 2 * 4048 + 100;
    const float sentinel = 12345.0f;
    // 16 extra slots preset to the sentinel catch any write past n.
    std::vector<float> l(static_cast<size_t>(n) + 16, sentinel), r(static_cast<size_t>(n) + 16, sentinel);
    whole->renderBlock(l.data(), r.data(), n);

    std::vector<float> expectedLeft, expectedRight;
    for (const int chunk : {4048, 4048, 100})
    {
        const Stereo out = render(*chunks, 1, chunk);
        expectedLeft.insert(expectedLeft.end(), out.left.begin(), out.left.end());
        expectedRight.insert(expectedRight.end(), out.right.begin(), out.right.end());
    }
    // Whole and chunked rendering must be bit-identical.
    EXPECT_TRUE(std::equal(expectedLeft.begin(), expectedLeft.end(), l.begin()));
    EXPECT_TRUE(std::equal(expectedRight.begin(), expectedRight.end(), r.begin()));
    for (size_t i = static_cast<size_t>(n); i < l.size(); ++i)
    {
        EXPECT_EQ(l[i], sentinel);
        EXPECT_EQ(r[i], sentinel);
    }
    // A long renderBlock alone does not resize the buffers.
    EXPECT_EQ(whole->getWorkBufferSize(), 4048);
}

TEST(SynthEngine, SampleRateChangeReachesSmoothersNotLimiter)
{
    SynthEngine engine(rate);
    const int holdBefore = engine.limiter->getPeakHoldSamples();
    engine.setVolumeTarget(0.3f);
    engine.setSampleRate(48000.0f);
    EXPECT_EQ(engine.sampleRate, 48000.0f);
    EXPECT_EQ(engine.voice->sampleRate, 48000.0f);
    // 441 samples is 10 ms at 44100. It stays 441 at 48000, where 10 ms would be 480, so the
    // limiter ignores the rate change.
    EXPECT_EQ(holdBefore, 441);
    EXPECT_EQ(engine.limiter->getPeakHoldSamples(), 441);
    // the reset lands the smoothers on their targets, with no ramp in progress
    EXPECT_FALSE(engine.volumeSmoother.isSmoothing());
    // The ramp toward 0.3 is skipped: the volume is already there.
    EXPECT_FLOAT_EQ(engine.volumeSmoother.getCurrentValue(), 0.3f);
}
