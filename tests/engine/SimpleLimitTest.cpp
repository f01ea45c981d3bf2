/*
 * Tests a stereo look-ahead peak limiter against the settings the engine uses, feeding signals
 * through it block by block with the helpers below. The tests check its delay, gain, envelope
 * coefficients and state. Audio passes through a 1024-sample delay line and comes out delayed by
 * the peak hold length modulo 1024, so outputs are compared with inputs shifted by 441 samples at
 * 44.1 kHz. The last test restates the whole algorithm as a plain per-sample loop and demands
 * bit-identical output, which makes it the reference for what the limiter computes.
 */
#include "engine/SimpleLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using chunkware_simple::EnvelopeDetector;
using chunkware_simple::SimpleLimit;

namespace
{
constexpr float engineThreshold = 0.9440609f; // -0.5 dB

// The limiter as the engine sets it up.
std::unique_ptr<SimpleLimit> makeEngineLimiter(float sampleRate)
{
    auto limiter = std::make_unique<SimpleLimit>(sampleRate);
    // The attack time also sets the peak hold and look-ahead length: 10 ms is 441 samples at 44.1
    // kHz, as the construction test checks.
    limiter->setAttackMs(10.0f);
    limiter->setReleaseMs(500.0f);
    limiter->setThresholdDb(-0.5f);
    return limiter;
}

struct Stereo
{
    std::vector<float> left, right;
};

// Takes the signal by value and returns the processed copy, so callers keep their input. The last
// block is shorter when blockSize doesn't divide the length: 12000 samples in blocks of 7 end with
// a 2-sample block.
Stereo process(SimpleLimit& limiter, Stereo signal, int blockSize)
{
    const int n = static_cast<int>(signal.left.size());
    for (int start = 0; start < n; start += blockSize)
    {
        const int len = std::min(blockSize, n - start);
        limiter.processLimiter(signal.left.data() + start, signal.right.data() + start, len);
    }
    return signal;
}

Stereo silence(int n)
{
    return {std::vector<float>(static_cast<std::size_t>(n)), std::vector<float>(static_cast<std::size_t>(n))};
}

// Lets the envelope fall from its construction level to the threshold.
void settle(SimpleLimit& limiter)
{
    // Five seconds is ten 500 ms release time constants, enough for the envelope to come down from
    // 1.0 to the threshold, or to where single-precision steps stall just above it.
    process(limiter, silence(5 * 44100), 4096);
}

Stereo loudNoise(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    Stereo s = silence(n);
    for (std::size_t i = 0; i < s.left.size(); ++i)
    {
        // Bursts of different levels, with rare spikes far above full scale.
        const float level = (i / 3000) % 3 == 0 ? 0.3f : ((i / 3000) % 3 == 1 ? 1.5f : 4.0f);
        s.left[i] = uniform(rng) * level;
        s.right[i] = uniform(rng) * level * 0.7f;
        // The spike lands on samples 0, 4999, 9998 and so on, so the very first sample is already
        // a spike.
        if (i % 4999 == 0)
            s.left[i] = 1000.0f;
    }
    return s;
}
} // namespace

TEST(SimpleLimit, EnvelopeCoefficients)
{
    // Plain detector: 1 - 1/e of a step in the time constant.
    EnvelopeDetector plain(10.0f, 44100.0f);
    // 10 ms at 44.1 kHz is 441 samples, and the plain coefficient is exp(-1/samples);
    // setSampleRate recomputes it for 480 samples at 48 kHz.
    EXPECT_NEAR(plain.getCoef(), std::exp(-1.0 / 441.0), 1e-7);
    plain.setSampleRate(48000.0f);
    EXPECT_NEAR(plain.getCoef(), std::exp(-1.0 / 480.0), 1e-7);

    // Fast detector: 99 % of a step in the time constant.
    SimpleLimit::FastEnvelope fast(10.0f, 44100.0f);
    EXPECT_NEAR(fast.getCoef(), std::exp(-1.0 / 441.0), 1e-7); // built with the plain formula
    fast.setTimeConstant(10.0f);
    // setTimeConstant switches to 0.01^(1/samples): 0.01^(1/441) = exp(-4.605/441) ≈ 0.98961, and
    // 500 ms gives 22050 samples and ≈ 0.99979.
    EXPECT_NEAR(fast.getCoef(), 0.98961f, 1e-5f);
    fast.setTimeConstant(500.0f);
    EXPECT_NEAR(fast.getCoef(), 0.99979f, 1e-5f);
    EXPECT_EQ(fast.getTimeConstant(), 500.0f);
    EXPECT_EQ(fast.getSampleRate(), 44100.0f);
}

TEST(SimpleLimit, ConstructionAndEngineSettings)
{
    SimpleLimit limiter(44100.0f);
    // A fresh limiter has a 1 ms attack (44.1 samples, held as 44) using the fast coefficient, a
    // 10 ms release with the plain formula, a unity threshold and an envelope that starts at 1.0.
    EXPECT_EQ(limiter.getPeakHoldSamples(), 44);
    EXPECT_EQ(limiter.getThresholdDb(), 0.0f);
    EXPECT_EQ(limiter.getThreshold(), 1.0f);
    EXPECT_EQ(limiter.getEnvelope(), 1.0f);
    EXPECT_NEAR(limiter.getAttackEnvelope().getCoef(), std::pow(0.01, 1.0 / 44.1), 1e-6);
    EXPECT_NEAR(limiter.getReleaseEnvelope().getCoef(), std::exp(-1.0 / 441.0), 1e-7);
    EXPECT_EQ(limiter.getWorkBufferSize(), 4096);

    struct Case
    {
        float rate;
        int hold;
    };
    // The hold is the attack in ms times the rate over 1000, truncated: 22050 Hz gives 220.5, kept
    // as 220.
    const Case cases[] = {{22050.0f, 220}, {44100.0f, 441}, {48000.0f, 480}, {96000.0f, 960}};
    for (const auto& c : cases)
    {
        auto engineLimiter = makeEngineLimiter(c.rate);
        EXPECT_EQ(engineLimiter->getPeakHoldSamples(), c.hold) << c.rate;
        EXPECT_EQ(engineLimiter->getThresholdDb(), -0.5f);
        EXPECT_NEAR(engineLimiter->getThreshold(), engineThreshold, 1e-7f);
    }
}

TEST(SimpleLimit, FullScaleSampleLeavesAfterTheHoldAtAboutTheThreshold)
{
    auto limiter = makeEngineLimiter(44100.0f);
    settle(*limiter);

    Stereo s = silence(2000);
    s.left[100] = 1.0f;
    s = process(*limiter, s, 512);
    for (std::size_t i = 0; i < s.left.size(); ++i)
    {
        EXPECT_EQ(s.right[i], 0.0f);
        // Only the delayed copy at 541 = 100 + 441 may be nonzero, and the silent right channel
        // must stay exactly zero.
        if (i != 100 + 441)
        {
            EXPECT_EQ(s.left[i], 0.0f) << i;
        }
    }
    // The gain is down when the sample arrives: 99 % of the way from the threshold to the
    // peak after the 10 ms attack, so the sample leaves 0.06 % above the threshold.
    EXPECT_GT(s.left[541], engineThreshold * 0.999f);
    EXPECT_LT(s.left[541], engineThreshold * 1.001f);
}

TEST(SimpleLimit, QuietSignalIsOnlyDelayed)
{
    auto limiter = makeEngineLimiter(44100.0f);
    settle(*limiter);

    Stereo in = silence(3000);
    for (std::size_t i = 0; i < in.left.size(); ++i)
    {
        in.left[i] = 0.9f * std::sin(static_cast<float>(i) * 0.03f);
        in.right[i] = -0.5f * std::sin(static_cast<float>(i) * 0.011f);
    }
    const Stereo out = process(*limiter, in, 256);
    // In single precision the release stalls a little above the threshold (where one step
    // no longer moves it), so the gain settles at 0.99985 rather than exactly 1.
    const float gain = engineThreshold / limiter->getEnvelope();
    EXPECT_GT(gain, 0.9998f);
    EXPECT_LE(gain, 1.0f);
    for (std::size_t i = 0; i < in.left.size(); ++i)
    {
        // Each output must equal the input 441 samples earlier, or zero while the line is still
        // empty. The tolerance is 2e-4 of each sample, not an absolute bound.
        const float expectedL = i < 441 ? 0.0f : in.left[i - 441];
        const float expectedR = i < 441 ? 0.0f : in.right[i - 441];
        ASSERT_NEAR(out.left[i], expectedL, 2e-4f * std::abs(expectedL)) << i;
        ASSERT_NEAR(out.right[i], expectedR, 2e-4f * std::abs(expectedR)) << i;
    }
}

TEST(SimpleLimit, OutputStaysAtTheThresholdAfterTheLookAhead)
{
    auto limiter = makeEngineLimiter(44100.0f);
    const Stereo in = loudNoise(5 * 44100, 7);
    const Stereo out = process(*limiter, in, 512);

    // The envelope covers 99 % of a jump within the look-ahead, and the hold ends as the peak
    // leaves, so a peak far above the threshold leaves up to 1.03 % over it (0.057 % for a
    // full-scale peak).
    float loudest = 0.0f;
    for (std::size_t i = 441; i < out.left.size(); ++i)
    {
        ASSERT_TRUE(std::isfinite(out.left[i]));
        loudest = std::max({loudest, std::abs(out.left[i]), std::abs(out.right[i])});
    }
    EXPECT_LE(loudest, engineThreshold * 1.0105f);
    // The lower bound makes sure the noise really drives the output up to the limit.
    EXPECT_GT(loudest, engineThreshold * 0.99f);
}

TEST(SimpleLimit, BlockSizeDoesNotChangeTheResult)
{
    const Stereo in = loudNoise(12000, 3);
    auto reference = makeEngineLimiter(44100.0f);
    const Stereo expected = process(*reference, in, 4096);

    // Sizes of 1 and 7 split blocks at points that don't line up with the hold or the line length.
    for (int blockSize : {1, 7, 512, 1000})
    {
        auto limiter = makeEngineLimiter(44100.0f);
        const Stereo out = process(*limiter, in, blockSize);
        EXPECT_EQ(out.left, expected.left) << blockSize;
        EXPECT_EQ(out.right, expected.right) << blockSize;
    }

    // Longer than the work buffers, prepared or not.
    auto prepared = makeEngineLimiter(44100.0f);
    // prepareLimiter grows the work buffers to 12000. The unprepared limiter (4096) and the one
    // shrunk to 300 must still give identical output on a 12000-sample block.
    prepared->prepareLimiter(12000);
    EXPECT_EQ(prepared->getWorkBufferSize(), 12000);
    EXPECT_EQ(process(*prepared, in, 12000).left, expected.left);
    auto unprepared = makeEngineLimiter(44100.0f);
    EXPECT_EQ(process(*unprepared, in, 12000).left, expected.left);
    auto shrunk = makeEngineLimiter(44100.0f);
    shrunk->prepareLimiter(300);
    EXPECT_EQ(process(*shrunk, in, 12000).left, expected.left);
}

TEST(SimpleLimit, ZeroHoldDelaysByTheWholeLine)
{
    SimpleLimit limiter(44100.0f);
    // With a zero hold, the read happens at the write position before the write, so each sample
    // comes out 1024 samples after it went in.
    limiter.setAttackMs(0.0f);
    EXPECT_EQ(limiter.getPeakHoldSamples(), 0);
    Stereo in = silence(3000);
    for (std::size_t i = 0; i < in.left.size(); ++i)
        in.left[i] = in.right[i] = 0.5f * std::sin(static_cast<float>(i) * 0.02f);
    const Stereo out = process(limiter, in, 512);
    for (std::size_t i = 0; i < in.left.size(); ++i)
        ASSERT_NEAR(out.left[i], i < 1024 ? 0.0f : in.left[i - 1024], 1e-6f) << i;
}

TEST(SimpleLimit, HoldLongerThanTheLineStaysInside)
{
    // Built at 192 kHz the 10 ms hold is 1920 samples: the look-ahead wraps to 896.
    auto limiter = makeEngineLimiter(192000.0f);
    EXPECT_EQ(limiter->getPeakHoldSamples(), 1920);
    Stereo s = silence(4000);
    s.left[10] = 0.5f;
    s = process(*limiter, s, 4000);
    for (std::size_t i = 0; i < s.left.size(); ++i)
        if (i != 10 + 896)
        {
            ASSERT_EQ(s.left[i], 0.0f) << i;
        }
    // 1920 & 1023 = 896, so the sample at 10 comes out at 906 and nowhere else.
    EXPECT_NE(s.left[906], 0.0f);
}

TEST(SimpleLimit, KeepsItsHoldWhenTheRateChanges)
{
    auto limiter = makeEngineLimiter(44100.0f);
    // The new rate recomputes both coefficients (10 ms gives 480 samples, 500 ms gives 24000), but
    // the hold stays at 441 and the reported rate stays 44100.
    limiter->setLimiterSampleRate(48000.0f);
    EXPECT_EQ(limiter->getPeakHoldSamples(), 441);
    EXPECT_EQ(limiter->getSampleRate(), 44100.0f);
    EXPECT_NEAR(limiter->getAttackEnvelope().getCoef(), std::pow(0.01, 1.0 / 480.0), 1e-6);
    EXPECT_NEAR(limiter->getReleaseEnvelope().getCoef(), std::pow(0.01, 1.0 / 24000.0), 1e-6);
}

TEST(SimpleLimit, ResetClearsTheLinesAndSettlesTheEnvelope)
{
    auto limiter = makeEngineLimiter(44100.0f);
    process(*limiter, loudNoise(2000, 5), 512);
    // After loud noise, a reset must put the envelope exactly at the threshold and empty the
    // lines, so silence afterwards comes out as exact zeros rather than leftover noise.
    limiter->resetLimiterState();
    EXPECT_EQ(limiter->getEnvelope(), limiter->getThreshold());
    const Stereo out = process(*limiter, silence(500), 500);
    for (float v : out.left)
        ASSERT_EQ(v, 0.0f);
}

TEST(SimpleLimit, RecoversFromNonFiniteInput)
{
    auto limiter = makeEngineLimiter(44100.0f);
    settle(*limiter);
    Stereo s = silence(512);
    // An infinity on the left and a NaN on the right must not leave a non-finite envelope behind.
    s.left[3] = std::numeric_limits<float>::infinity();
    s.right[4] = std::numeric_limits<float>::quiet_NaN();
    process(*limiter, s, 512);
    EXPECT_TRUE(std::isfinite(limiter->getEnvelope()));

    Stereo in = silence(3000);
    for (std::size_t i = 0; i < in.left.size(); ++i)
        in.left[i] = in.right[i] = 0.5f * std::sin(static_cast<float>(i) * 0.02f);
    const Stereo out = process(*limiter, in, 512);
    for (std::size_t i = 0; i < out.left.size(); ++i)
    {
        ASSERT_TRUE(std::isfinite(out.left[i])) << i;
        ASSERT_TRUE(std::isfinite(out.right[i])) << i;
    }
    // The 0.5-amplitude sine stays below the threshold, so by sample 2000 the gain must be back at
    // unity within 1e-6 of the delayed input.
    EXPECT_NEAR(out.left[2000], in.left[2000 - 441], 1e-6f);
}

TEST(SimpleLimit, MatchesThePlainPerSampleLoop)
{
    // The limiter skips the envelope arithmetic while it rests below the threshold; the
    // result must be the plain per-sample loop's, bit for bit, through quiet passages, loud
    // bursts and the long release between them.
    auto limiter = makeEngineLimiter(44100.0f);
    const float threshold = limiter->getThreshold();
    const float attackCoef = limiter->getAttackEnvelope().getCoef();
    const float releaseCoef = limiter->getReleaseEnvelope().getCoef();
    const int hold = limiter->getPeakHoldSamples();

    const int n = 12 * 44100;
    Stereo in = silence(n);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    for (std::size_t i = 0; i < in.left.size(); ++i)
    {
        const std::size_t second = i / 44100;
        // Seconds 0, 3 and 6 are silent, 4 and 9 are loud at 1.6 (9 is caught before the modulo
        // test), and the rest are at 0.6. The loop passes through silence, bursts and long
        // releases.
        const float level = second == 4 || second == 9 ? 1.6f : (second % 3 == 0 ? 0.0f : 0.6f);
        in.left[i] = uniform(rng) * level;
        in.right[i] = uniform(rng) * level;
    }

    std::vector<float> lineL(1024), lineR(1024);
    // This mirrors the construction state: envelope and held peak at 1.0, and empty 1024-sample
    // lines.
    float env = 1.0f, maxPeak = 1.0f;
    unsigned timer = 0;
    int cursor = 0;
    Stereo expected = in;
    for (std::size_t i = 0; i < in.left.size(); ++i)
    {
        // The key never falls below the threshold, so the envelope never drops under it and the
        // gain never exceeds 1.
        const float key = std::max(threshold, std::max(std::abs(in.left[i]), std::abs(in.right[i])));
        // A louder key resets the timer, so a new peak is held for hold samples (441 here) unless
        // a louder one replaces it sooner.
        if (++timer >= static_cast<unsigned>(hold) || key > maxPeak)
        {
            timer = 0;
            maxPeak = key;
        }
        // This is a one-pole step toward the held peak, using the attack coefficient when rising
        // and the release coefficient when falling.
        env = (env - maxPeak) * (maxPeak > env ? attackCoef : releaseCoef) + maxPeak;
        const float gain = threshold / env;
        // Reading before writing gives a delay of hold samples, or 1024 when the hold is 0. The
        // mask also wraps a negative cursor - hold into the line.
        const auto readPos = static_cast<std::size_t>((cursor - hold) & 1023);
        expected.left[i] = lineL[readPos] * gain;
        expected.right[i] = lineR[readPos] * gain;
        lineL[static_cast<std::size_t>(cursor)] = in.left[i];
        lineR[static_cast<std::size_t>(cursor)] = in.right[i];
        cursor = (cursor + 1) & 1023;
    }

    const Stereo out = process(*limiter, in, 512);
    EXPECT_EQ(out.left, expected.left);
    EXPECT_EQ(out.right, expected.right);
}
