#include "engine/DelayEffect.h"
#include "engine/SoftClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace
{
// Runs the delay on silence for the given seconds so that its time smoother settles.
void settle(DelayEffect& delay, float seconds, float lfo = 0.0f, float env1 = 0.0f, float timeMod = 0.0f)
{
    const int n = static_cast<int>(seconds * delay.sampleRate);
    for (int i = 0; i < n; ++i)
        delay.processSample(0.0f, lfo, env1, timeMod);
}

// Sends an impulse and returns the position (in samples, interpolated by centroid) of its first
// echo within maxSamples.
double firstEchoDelay(DelayEffect& delay, int maxSamples, float lfo = 0.0f, float env1 = 0.0f,
                      float timeMod = 0.0f)
{
    std::vector<float> out(static_cast<std::size_t>(maxSamples));
    for (int i = 0; i < maxSamples; ++i)
        out[static_cast<std::size_t>(i)] = delay.processSample(i == 0 ? 0.5f : 0.0f, lfo, env1, timeMod);

    std::size_t peak = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (std::fabs(out[i]) > std::fabs(out[peak]))
            peak = i;
    double weight = 0.0;
    double sum = 0.0;
    for (std::size_t i = peak > 3 ? peak - 3 : 0; i <= std::min(out.size() - 1, peak + 3); ++i)
    {
        weight += static_cast<double>(out[i]);
        sum += static_cast<double>(out[i]) * static_cast<double>(i);
    }
    return sum / weight;
}

// The float one-pole smoother stops short of its target once a step rounds away: at most half
// a float step of the target divided by its step fraction (0.43 ms at 1 s).
double stallSeconds(double target, const DelayEffect& delay)
{
    const float t = static_cast<float>(target);
    const double halfStep = 0.5 * static_cast<double>(std::nextafter(t, 10.0f) - t);
    return halfStep / static_cast<double>(delay.timeSmoother->coef.load());
}

// After settling towards seconds, the smoothed time lies within the stall below it, and an
// impulse's echo comes at that time (within the all-pass interpolator's sample).
void expectEchoAt(DelayEffect& delay, double seconds, float lfo = 0.0f, float env1 = 0.0f,
                  float timeMod = 0.0f)
{
    const double current = static_cast<double>(delay.currentTime);
    EXPECT_LE(current, seconds + 1e-4);
    EXPECT_GE(current, seconds - stallSeconds(seconds, delay) - 1e-4);
    const double samples = current * static_cast<double>(delay.sampleRate);
    EXPECT_NEAR(firstEchoDelay(delay, static_cast<int>(samples) + 200, lfo, env1, timeMod), samples, 1.0);
}

// No feedback and the whole delayed signal at the output: one echo per input.
void singleEcho(DelayEffect& delay)
{
    delay.setFeedback(0.0f);
    delay.setMix(1.0f);
}
} // namespace

TEST(DelayEffect, TimeInFreeAndSyncMode)
{
    struct Case
    {
        float setting;
        bool sync;
        float tempo;
        double seconds;
    };
    const Case cases[] = {
        {0.0f, false, 120.0f, 0.03}, {0.3f, false, 120.0f, 0.10436}, {0.5f, false, 120.0f, 0.2073},
        {1.0f, false, 120.0f, 1.0},  {0.25f, true, 120.0f, 0.25},    {0.25f, true, 60.0f, 0.25},
        {0.25f, true, 180.0f, 0.25}, {1.0f, true, 90.0f, 1.0},
    };
    for (const auto& c : cases)
    {
        for (float rate : {44100.0f, 48000.0f})
        {
            DelayEffect delay(rate);
            delay.setFeedback(0.0f);
            delay.setMix(1.0f);
            delay.setSync(c.sync ? 1.0f : 0.0f);
            delay.setDelayTime(c.setting);
            delay.setTempo(c.tempo);
            EXPECT_NEAR(delay.getTimeSeconds(), c.seconds, 1e-4) << c.setting;

            settle(delay, 4.0f);
            SCOPED_TRACE(testing::Message() << c.setting << " sync " << c.sync << " at " << rate);
            expectEchoAt(delay, c.seconds);
        }
    }
}

TEST(DelayEffect, SyncChangeRecomputesTheTimeFromTheStoredSetting)
{
    DelayEffect delay(44100.0f);
    delay.setDelayTime(0.5f);
    EXPECT_NEAR(delay.getTimeSeconds(), 0.2073f, 1e-4f);
    delay.setSync(1.0f);
    EXPECT_EQ(delay.getTimeSeconds(), 0.5f);
    delay.setTempo(200.0f);
    EXPECT_EQ(delay.getTimeSeconds(), 0.5f);
    delay.setSync(0.0f);
    EXPECT_NEAR(delay.getTimeSeconds(), 0.2073f, 1e-4f);
}

TEST(DelayEffect, ModulationMovesTheTimeWithinItsLimits)
{
    struct Case
    {
        float depthSetting;
        bool fromLfo;
        float lfo;
        float env1;
        float timeMod;
        double seconds;
    };
    // base time: setting 0.5, 0.2073 s
    const Case cases[] = {
        {1.0f, false, 0.0f, 1.0f, 0.0f, 1.2073}, // ENV1 at 1 adds a second
        {1.0f, false, 0.0f, 1.0f, 1.0f, 1.9},    // limited at 1.9 s
        {1.0f, true, -1.0f, 1.0f, 0.0f, 0.03},   // LFO at -1, limited at 0.03 s
        {0.5f, true, 0.5f, 0.0f, 0.0f, 0.2073 + 0.5 * std::pow(0.5, 3.5)},
        {0.0f, false, 0.0f, 1.0f, 0.25f, 0.4573}, // MIDI modulation alone
        {0.0f, false, 0.0f, 1.0f, -1.0f, 0.03},
    };
    for (const auto& c : cases)
    {
        DelayEffect delay(44100.0f);
        singleEcho(delay);
        delay.setDelayTime(0.5f);
        delay.setModDepth(c.depthSetting);
        delay.setModSource(c.fromLfo ? 1.0f : 0.0f);
        settle(delay, 5.0f, c.lfo, c.env1, c.timeMod);
        SCOPED_TRACE(testing::Message() << c.depthSetting << " " << c.timeMod);
        expectEchoAt(delay, c.seconds, c.lfo, c.env1, c.timeMod);
    }
}

TEST(DelayEffect, TimeGlidesUpFromZeroAfterConstruction)
{
    DelayEffect delay(44100.0f);
    const int tau = static_cast<int>(std::lround(0.326767 * 44100.0));
    for (int i = 0; i < tau; ++i)
        delay.processSample(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(delay.currentTime, 0.10436f * (1.0f - std::exp(-1.0f)), 1e-4f);
}

TEST(DelayEffect, FeedbackRepeatsAndStaysBounded)
{
    // feedback 0.5 (gain 0.275): each repeat carries 0.275 of the previous one's level (the
    // interpolator is an all-pass and the low cut passes an impulse's energy almost whole)
    {
        DelayEffect delay(44100.0f);
        singleEcho(delay);
        delay.setFeedback(0.5f);
        delay.setSync(1.0f);
        delay.setDelayTime(0.1f);
        settle(delay, 4.0f);
        std::vector<float> out(20000);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = delay.processSample(i == 0 ? 0.1f : 0.0f, 0.0f, 0.0f, 0.0f);
        auto energy = [&](std::size_t from, size_t to)
        {
            double e = 0.0;
            for (std::size_t i = from; i < to; ++i)
                e += static_cast<double>(out[i] * out[i]);
            return e;
        };
        EXPECT_NEAR(std::sqrt(energy(8500, 9500) / energy(4000, 5000)), 0.275, 0.005);
    }

    // feedback setting 1 (gain 1.1) with loud input: the saturator keeps the loop bounded
    DelayEffect delay(44100.0f);
    singleEcho(delay);
    delay.setFeedback(1.0f);
    EXPECT_NEAR(delay.feedback.load(), 1.1f, 1e-6f);
    delay.setDelayTime(0.0f);
    float worst = 0.0f;
    float lateWorst = 0.0f;
    for (int i = 0; i < 10 * 44100; ++i)
    {
        const float input = i < 44100 ? 2.0f * std::sin(static_cast<float>(i) * 0.05f) : 0.0f;
        const float y = delay.processSample(input, 0.0f, 0.0f, 0.0f);
        ASSERT_TRUE(std::isfinite(y));
        worst = std::max(worst, std::fabs(y));
        if (i > 9 * 44100)
            lateWorst = std::max(lateWorst, std::fabs(y));
    }
    EXPECT_LT(worst, 2.5f);
    EXPECT_GT(lateWorst, 0.1f); // still ringing: it saturates instead of dying out
    for (int i = 0; i < delay.length; ++i)
        ASSERT_LE(std::fabs(delay.buffer[i]), 1.0022f);
}

TEST(DelayEffect, FeedbackFiltersShapeTheRepeats)
{
    // Low cut at its lowest (51.9 Hz) removes DC from the loop: a constant input leaves no echo.
    {
        DelayEffect delay(44100.0f);
        singleEcho(delay);
        float y = 0.0f;
        for (int i = 0; i < 44100 * 3; ++i)
            y = delay.processSample(0.3f, 0.0f, 0.0f, 0.0f);
        EXPECT_LT(std::fabs(y), 1e-4f);
    }

    // delay_lp at 1 leaves the low-pass out; below 1 it filters the repeats
    auto echoOfNyquistBurst = [](float highCut)
    {
        DelayEffect delay(44100.0f);
        singleEcho(delay);
        delay.setHighCut(highCut);
        delay.setSync(1.0f);
        delay.setDelayTime(0.05f);
        settle(delay, 4.0f);
        double energy = 0.0;
        for (int i = 0; i < 4410; ++i)
        {
            const float in = i < 1000 ? ((i & 1) ? 0.2f : -0.2f) : 0.0f;
            const float y = delay.processSample(in, 0.0f, 0.0f, 0.0f);
            energy += static_cast<double>(y * y);
        }
        return std::make_pair(energy, delay.lowPassOn.load());
    };
    const auto open = echoOfNyquistBurst(1.0f);
    const auto almostOpen = echoOfNyquistBurst(0.99f);
    const auto closed = echoOfNyquistBurst(0.0f);
    EXPECT_FALSE(open.second);
    EXPECT_TRUE(almostOpen.second);
    EXPECT_TRUE(closed.second);
    EXPECT_GT(open.first, 1.0);
    EXPECT_LT(closed.first, open.first * 1e-3);
}

TEST(DelayEffect, ClearIsPerformedAtTheNextBlockStart)
{
    DelayEffect delay(44100.0f);
    singleEcho(delay);
    delay.setFeedback(0.8f);
    for (int i = 0; i < 44100; ++i)
        delay.processSample(0.3f * std::sin(static_cast<float>(i) * 0.01f), 0.0f, 0.0f, 0.0f);

    auto lineEnergy = [&]
    {
        double e = 0.0;
        for (int i = 0; i < delay.length; ++i)
            e += static_cast<double>(delay.buffer[i] * delay.buffer[i]);
        return e;
    };
    ASSERT_GT(lineEnergy(), 1.0);
    const int position = delay.writePos;

    // what the next second would have played without the clear
    double tailEnergy = 0.0;
    {
        DelayEffect copy(44100.0f);
        singleEcho(copy);
        copy.setFeedback(0.8f);
        for (int i = 0; i < 44100; ++i)
            copy.processSample(0.3f * std::sin(static_cast<float>(i) * 0.01f), 0.0f, 0.0f, 0.0f);
        for (int i = 0; i < 44100; ++i)
        {
            const float y = copy.processSample(0.0f, 0.0f, 0.0f, 0.0f);
            tailEnergy += static_cast<double>(y * y);
        }
    }
    ASSERT_GT(tailEnergy, 1.0);

    delay.clearBuffer();
    EXPECT_GT(lineEnergy(), 1.0); // the parameter thread only requests it
    delay.beginBlock();
    EXPECT_EQ(lineEnergy(), 0.0);
    EXPECT_EQ(delay.writePos, position);

    // switched on again, the echo tail is gone: what remains is the brief decay of the feedback
    // filters' and the interpolator's own states, which are kept
    double after = 0.0;
    for (int i = 0; i < 44100; ++i)
    {
        const float y = delay.processSample(0.0f, 0.0f, 0.0f, 0.0f);
        after += static_cast<double>(y * y);
    }
    EXPECT_LT(after, 0.01 * tailEnergy);

    // a second beginBlock without a request clears nothing
    delay.processSample(0.5f, 0.0f, 0.0f, 0.0f);
    delay.beginBlock();
    EXPECT_GT(lineEnergy(), 0.0);
}

TEST(DelayEffect, SampleRateChangeReallocatesTheLine)
{
    DelayEffect delay(44100.0f);
    singleEcho(delay);
    EXPECT_EQ(delay.length, 176400);
    EXPECT_EQ(delay.writePos, 176399);
    for (int i = 0; i < 1000; ++i)
        delay.processSample(0.5f, 0.0f, 0.0f, 0.0f);

    delay.setSampleRate(48000.0f);
    EXPECT_EQ(delay.length, 192000);
    EXPECT_EQ(delay.buffer.size(), 192000);
    EXPECT_EQ(delay.writePos, 191999);
    EXPECT_EQ(delay.allpassState, 0.0f);
    for (int i = 0; i < delay.length; ++i)
        ASSERT_EQ(delay.buffer[i], 0.0f);

    // the time in seconds is read at the new rate; the smoother keeps its construction rate, so
    // one time constant now lasts 0.326767 * 44100 samples
    delay.setSync(1.0f);
    delay.setDelayTime(0.5f);
    settle(delay, 6.0f);
    expectEchoAt(delay, 0.5);
    EXPECT_EQ(delay.timeSmoother->sampleRate.load(), 44100.0f);

    // unusable rates are ignored
    delay.setSampleRate(0.0f);
    delay.setSampleRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(delay.length, 192000);
}

TEST(DelayEffect, SettingsAndTheirLimits)
{
    DelayEffect delay(44100.0f);
    EXPECT_EQ(delay.mix.load(), 0.5f);
    EXPECT_EQ(delay.feedback.load(), 0.5f);
    EXPECT_EQ(delay.tempo.load(), 120.0f);
    EXPECT_EQ(delay.timeSetting.load(), 0.3f);

    delay.setModDepth(1.0f);
    EXPECT_EQ(delay.modDepth.load(), 1.0f);
    EXPECT_TRUE(delay.modOn.load());
    delay.setModDepth(0.5f);
    EXPECT_NEAR(delay.modDepth.load(), 0.0883883f, 1e-6f);
    delay.setModDepth(0.0f);
    EXPECT_FALSE(delay.modOn.load());

    // in sync mode the stored setting is limited to 4 s, the line's length
    delay.setSync(1.0f);
    delay.setDelayTime(6.0f);
    EXPECT_EQ(delay.timeSetting.load(), 4.0f);
    EXPECT_EQ(delay.getTimeSeconds(), 4.0f);
    delay.setSync(0.0f);
    delay.setDelayTime(6.0f);
    delay.setSync(1.0f);
    EXPECT_EQ(delay.timeSetting.load(), 4.0f);

    // non-finite settings are ignored
    delay.setDelayTime(0.5f);
    delay.setDelayTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(delay.timeSetting.load(), 0.5f);
    delay.setFeedback(std::numeric_limits<float>::infinity());
    delay.setMix(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isfinite(delay.feedback.load()));
    EXPECT_TRUE(std::isfinite(delay.mix.load()));
}

TEST(DelayEffect, UnusableInputsNeverReachTheLine)
{
    DelayEffect delay(44100.0f);
    delay.setModDepth(1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 1000; ++i)
    {
        const float y = delay.processSample(i % 2 ? nan : inf, nan, nan, i % 3 ? nan : 0.0f);
        ASSERT_TRUE(std::isfinite(y));
    }
    EXPECT_TRUE(std::isfinite(delay.currentTime));
    for (int i = 0; i < 44100; ++i)
        ASSERT_TRUE(std::isfinite(delay.processSample(0.5f, 0.0f, 0.0f, 0.0f)));

    // A zero sync time reads the slot about to be written (the oldest, a whole line back) and,
    // through the interpolator's second tap, the newest: an echo one sample later. Loud input
    // and the strongest feedback stay bounded.
    DelayEffect shortest(44100.0f);
    singleEcho(shortest);
    shortest.setSync(1.0f);
    shortest.setDelayTime(0.0f);
    EXPECT_EQ(shortest.processSample(0.0f, 0.0f, 0.0f, 0.0f), 1e-25f);
    shortest.processSample(0.5f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(shortest.processSample(0.0f, 0.0f, 0.0f, 0.0f), softClip(0.5f), 0.005f);

    shortest.setFeedback(1.0f);
    float worst = 0.0f;
    for (int i = 0; i < 10 * 44100; ++i)
    {
        const float in = i < 44100 ? std::sin(static_cast<float>(i) * 0.3f) : 0.0f;
        const float y = shortest.processSample(in, 0.0f, 0.0f, 0.0f);
        ASSERT_TRUE(std::isfinite(y));
        worst = std::max(worst, std::fabs(y));
    }
    EXPECT_LT(worst, 2.5f);
}
