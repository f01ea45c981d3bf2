#include "engine/ExpADSR.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Steps the envelope until its stage changes; returns the number of steps taken (the step
// that switched the stage included), or -1 when it has not switched within `limit` steps.
int stepsUntilStageChanges(ExpADSR& env, int limit = 2000000)
{
    const int stage = env.getState();
    for (int i = 1; i <= limit; ++i)
    {
        env.process();
        if (env.getState() != stage)
            return i;
    }
    return -1;
}

// Holds the envelope at full level in sustain (sustain level 1).
void holdAtFullLevel(ExpADSR& env)
{
    env.setSustainLevel(1.0f);
    env.gateOn();
    while (env.getState() != ExpADSR::sustain)
        env.process();
}
} // namespace

TEST(ExpADSR, ConstructionDefaultsShapeANote)
{
    // A new envelope is idle at 0. Its attack aims 0.3 past the peak: half way through the
    // 220-sample attack it stands at 1.3 (1 - sqrt(0.3 / 1.3)) = 0.6755002. Its release from the
    // 0.9 sustain takes the 17608-sample release's share, 17608 ln(9001) / ln(10001) = 17406.6.
    // (The default attack length and the decay to 0.9 are measured below.)
    ExpADSR env;
    EXPECT_EQ(env.getState(), ExpADSR::idle);
    EXPECT_EQ(env.getOutput(), 0.0f);

    env.gateOn();
    for (int i = 0; i < 110; ++i)
        env.process();
    EXPECT_NEAR(env.getOutput(), 0.6755002f, 2e-6f);

    while (env.getState() != ExpADSR::sustain)
        env.process();
    EXPECT_EQ(env.getOutput(), 0.9f);
    env.gateOff();
    EXPECT_EQ(stepsUntilStageChanges(env), 17406);
    EXPECT_EQ(env.getState(), ExpADSR::idle);
    EXPECT_EQ(env.getOutput(), 0.0f);
}

TEST(ExpADSR, IdleStaysSilent)
{
    ExpADSR env;
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(env.process(), 0.0f);
    env.gateOff();
    EXPECT_EQ(env.getState(), ExpADSR::idle);
    EXPECT_EQ(env.process(), 0.0f);
}

TEST(ExpADSR, DefaultAttackPeaksThenDecaysToSustain)
{
    ExpADSR env;
    env.gateOn();
    float previous = 0.0f;
    for (int i = 1; i <= 220; ++i)
    {
        const float out = env.process();
        ASSERT_GT(out, previous) << "sample " << i;
        ASSERT_LT(out, 1.0f) << "sample " << i;
        previous = out;
    }
    // Exactly, 220 samples would land on 1; the single-precision recursion ends sample 220
    // at 0.999998 and is clamped to the peak on sample 221.
    EXPECT_GT(previous, 0.99999f);
    EXPECT_EQ(env.process(), 1.0f);
    EXPECT_EQ(env.getState(), ExpADSR::decay);

    // Single-precision recursion: the decay from 1 to 0.9 takes 13869 samples, where the
    // exact segment algebra gives 17608 * ln(1001) / ln(10001) = 13208.
    EXPECT_EQ(stepsUntilStageChanges(env), 13869);
    EXPECT_EQ(env.getState(), ExpADSR::sustain);
    EXPECT_EQ(env.getOutput(), 0.9f);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(env.process(), 0.9f);
}

TEST(ExpADSR, SegmentLengthsFollowTheirRates)
{
    struct Case
    {
        float rate;
        int attackSamples;  // from 0 to the peak
        int releaseSamples; // from 1 to 0
    };
    // The exact algebra gives the rate itself; these are the lengths of the single-precision
    // recursion, within 0.1 % of it up to 1 s at 44.1 kHz (1.7 % long for a 20 s attack).
    const Case cases[] = {
        {220.5f, 221, 221},       {1000.0f, 1000, 1001},       {17608.0f, 17612, 17608},
        {44100.0f, 44131, 44096}, {882000.0f, 896915, 883347},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate);
        ExpADSR env;
        env.setAttackRate(c.rate);
        env.setReleaseRate(c.rate);
        env.setSustainLevel(1.0f);
        env.gateOn();
        EXPECT_EQ(stepsUntilStageChanges(env), c.attackSamples);
        EXPECT_EQ(env.getOutput(), 1.0f);

        env.process(); // decay ends at once at sustain level 1
        ASSERT_EQ(env.getState(), ExpADSR::sustain);
        env.gateOff();
        EXPECT_EQ(stepsUntilStageChanges(env), c.releaseSamples);
        EXPECT_EQ(env.getState(), ExpADSR::idle);
        EXPECT_EQ(env.getOutput(), 0.0f);
    }
}

TEST(ExpADSR, DecayLengthToSustainLevels)
{
    struct Case
    {
        float sustain;
        int samples;
    };
    // Decay of 4410 samples. The exact algebra, 4410 * ln((1 - sustain + 0.0001) / 0.0001) /
    // ln(10001), gives 4410, 4272, 4078 and 3308; these are the single-precision lengths.
    const Case cases[] = {{0.0f, 4411}, {0.25f, 4272}, {0.5f, 4080}, {0.9f, 3283}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sustain);
        ExpADSR env;
        env.setDecayRate(4410.0f);
        env.setSustainLevel(c.sustain);
        env.gateOn();
        stepsUntilStageChanges(env);
        ASSERT_EQ(env.getState(), ExpADSR::decay);
        EXPECT_EQ(stepsUntilStageChanges(env), c.samples);
        EXPECT_EQ(env.getOutput(), c.sustain);
    }
}

TEST(ExpADSR, GateOnRestartsTheAttackFromTheCurrentLevel)
{
    ExpADSR env;
    holdAtFullLevel(env);
    env.gateOff();
    for (int i = 0; i < 1500; ++i)
        env.process();
    const float level = env.getOutput();
    ASSERT_GT(level, 0.2f);
    ASSERT_LT(level, 0.9f);

    env.gateOn();
    EXPECT_EQ(env.getState(), ExpADSR::attack);
    EXPECT_EQ(env.getOutput(), level);
    const float first = env.process();
    EXPECT_GT(first, level);
    EXPECT_LT(first - level, 0.01f);

    // The part of the attack already covered is skipped.
    const double expected = 220.0 * std::log((1.3 - static_cast<double>(level)) / 0.3) / std::log(1.3 / 0.3);
    const int rest = stepsUntilStageChanges(env) + 1;
    EXPECT_NEAR(rest, expected, 1.0);
    EXPECT_LT(rest, 220);
    EXPECT_EQ(env.getOutput(), 1.0f);
}

TEST(ExpADSR, GateOffDuringAttackReleasesFromTheLevelReached)
{
    ExpADSR env;
    env.gateOn();
    for (int i = 0; i < 50; ++i)
        env.process();
    const float level = env.getOutput();
    env.gateOff();
    EXPECT_EQ(env.getState(), ExpADSR::release);
    const float next = env.process();
    EXPECT_LT(next, level);
    EXPECT_GT(next, level * 0.999f);
}

TEST(ExpADSR, SustainChanges)
{
    // In sustain, a new level waits for the next decay.
    ExpADSR env;
    env.setDecayRate(100.0f);
    env.gateOn();
    while (env.getState() != ExpADSR::sustain)
        env.process();
    env.setSustainLevel(0.5f);
    EXPECT_EQ(env.process(), 0.9f);
    EXPECT_EQ(env.getState(), ExpADSR::sustain);

    // During decay, a level above the output ends the decay at once, jumping up to it.
    ExpADSR falling;
    falling.setSustainLevel(0.0f);
    falling.gateOn();
    while (falling.getState() != ExpADSR::decay)
        falling.process();
    for (int i = 0; i < 5000; ++i)
        falling.process();
    ASSERT_LT(falling.getOutput(), 0.8f);
    falling.setSustainLevel(0.8f);
    EXPECT_EQ(falling.process(), 0.8f);
    EXPECT_EQ(falling.getState(), ExpADSR::sustain);
}

TEST(ExpADSR, LongDecayStallsJustAboveTheSustainLevel)
{
    // A 1 s decay at 44.1 kHz (44100 samples) to sustain 0.5. In single precision the step
    // output * coef + base stops changing the output before it reaches the level: after 38519
    // samples of decay it rests 1.427e-4 above it, still in the decay stage (the exact segment
    // would arrive after 44100 ln(5001) / ln(10001) = 40782 samples).
    ExpADSR env;
    env.setDecayRate(1.0f * 44100.0f);
    env.setSustainLevel(0.5f);
    env.gateOn();
    stepsUntilStageChanges(env);
    ASSERT_EQ(env.getState(), ExpADSR::decay);

    int lastChange = 0;
    float previous = env.getOutput();
    for (int i = 1; i <= 200000; ++i)
        if (env.process() != previous)
        {
            previous = env.getOutput();
            lastChange = i;
        }
    EXPECT_EQ(lastChange, 38519);
    EXPECT_EQ(env.getState(), ExpADSR::decay);
    EXPECT_EQ(env.getOutput(), 0.50014269351959228516f);

    // Since it is still decaying, a sustain change moves the output: a level above it ends the
    // decay at once.
    env.setSustainLevel(0.6f);
    EXPECT_EQ(env.process(), 0.6f);
    EXPECT_EQ(env.getState(), ExpADSR::sustain);
}

TEST(ExpADSR, RatiosBelowTheFloorAreRaised)
{
    ExpADSR env;
    env.setTargetRatioA(0.0f);
    env.setTargetRatioDR(0.0f);
    EXPECT_EQ(env.getTargetRatioA(), 1e-9f);
    EXPECT_EQ(env.getTargetRatioDR(), 1e-9f);
    EXPECT_TRUE(std::isfinite(env.getAttackCoef()));
    EXPECT_TRUE(std::isfinite(env.getDecayCoef()));
    EXPECT_TRUE(std::isfinite(env.getReleaseCoef()));

    env.setTargetRatioA(-1.0f);
    EXPECT_EQ(env.getTargetRatioA(), 1e-9f);
}

TEST(ExpADSR, ZeroRateJumpsInOneSample)
{
    ExpADSR env;
    env.setAttackRate(0.0f);
    EXPECT_EQ(env.getAttackCoef(), 0.0f);
    env.gateOn();
    EXPECT_EQ(env.process(), 1.0f);
}
