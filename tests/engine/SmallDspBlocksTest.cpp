/*
 * Unit tests for the small per-sample DSP blocks: the soft clipper's curve and bounds, the
 * one-pole filter's cutoff placement and its low-pass/high-pass complement, the one-pole
 * smoother's time law and output guard, the gain smoother pair that applies velocity and VCA
 * modulation, and the glide smoother's time constant and bypass. The frequency-domain checks share
 * gainDbAt. It feeds a unit impulse through a per-sample callable and sums a single DFT bin, so
 * each filter is judged by its output rather than its coefficients. Tests that reuse one filter
 * for several gainDbAt calls clear its state in between, so each impulse response starts from
 * rest.
 */
#include "engine/GainSmootherPair.h"
#include "engine/GlideSmoother.h"
#include "engine/OnePoleFilter.h"
#include "engine/OnePoleSmoother.h"
#include "engine/SoftClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

// Gain in dB at frequency hz of a filter, from the DFT of its rendered impulse response.
template <typename Process>
double gainDbAt(double hz, double sampleRate, Process&& process, int length = 1 << 17)
{
    std::complex<double> sum{0.0, 0.0};
    // Angular frequency in radians per sample; for example, 1000 Hz at 44100 gives 2π·1000/44100 ≈
    // 0.1425.
    const double w = 2.0 * pi * hz / sampleRate;
    for (int n = 0; n < length; ++n)
    {
        // Only n = 0 gets 1, so each returned value is one sample of the impulse response. The
        // default 2^17 samples lets slowly decaying low-cutoff responses be summed far into their
        // tail.
        const double h = static_cast<double>(process(n == 0 ? 1.0f : 0.0f));
        sum += h * std::polar(1.0, -w * n);
    }
    // The bin's magnitude is the linear gain at hz, and 20·log10 turns it into dB, so a half-power
    // point reads -3.0103.
    return 20.0 * std::log10(std::abs(sum));
}

double noteToHz(double note)
{
    // Note 69 is 440 Hz, and 12·0.057762265 ≈ 0.693147 = ln 2, so every 12 notes doubles the
    // frequency. Note 125 gives 440·2^(56/12) ≈ 11175 Hz, and note 59 gives about 246.9 Hz.
    return 440.0 * std::exp((note - 69.0) * 0.057762265);
}
} // namespace

TEST(SoftClip, MatchesItsCurveAndStaysBounded)
{
    EXPECT_EQ(softClip(0.0f), 0.0f);
    // Reference points on the curve: at 1 the output is already well under the input, and at 100
    // it sits just above 1.
    EXPECT_NEAR(softClip(1.0f), 0.76216f, 1e-5f);
    EXPECT_NEAR(softClip(100.0f), 1.00153f, 1e-5f);

    // odd and bounded by about 1.0022 over the whole float range; rising through the range
    // where it shapes the signal
    float previous = -2.0f;
    // About 10000 points in steps of 0.01. Float accumulation lets x drift slightly, which is
    // harmless because every check is made at the x actually reached.
    for (float x = -50.0f; x <= 50.0f; x += 0.01f)
    {
        const float y = softClip(x);
        // Oddness is checked bit-exactly, not within a tolerance.
        EXPECT_EQ(softClip(-x), -y) << x;
        EXPECT_LT(std::fabs(y), 1.0022f) << x;
        // A rising curve is only required inside |x| < 4; outside that range only the bound is
        // checked.
        if (std::fabs(x) < 4.0f)
        {
            EXPECT_GT(y, previous) << x;
        }
        previous = y;
    }
    // Huge inputs, up to ±FLT_MAX, must give a finite magnitude strictly between 1 and 1.0022, so
    // they neither overflow nor land exactly on 1.
    for (float x : {1e6f, 1e20f, FLT_MAX, -FLT_MAX})
    {
        EXPECT_TRUE(std::isfinite(softClip(x))) << x;
        EXPECT_LT(std::fabs(softClip(x)), 1.0022f) << x;
        EXPECT_GT(std::fabs(softClip(x)), 1.0f) << x;
    }

    // slope 0.99939 at zero
    EXPECT_NEAR(softClip(1e-4f) / 1e-4f, 0.99939f, 1e-5f);
}

TEST(OnePoleFilter, CutoffRangesPlaceTheHalfPowerPoint)
{
    // Low-pass gain at the range's note frequency, measured from the impulse response. The
    // tangent series is exact enough below about 1.2 kHz to put -3.01 dB on that frequency.
    struct Case
    {
        bool highRange;
        float x;
        double hz;
    };
    // Each cutoff is measured at three sample rates with the same expected Hz, so the setting must
    // give the same frequency whatever the rate.
    const Case cases[] = {{false, 0.0f, 51.91}, {false, 1.0f, 1174.66}, {true, 0.0f, 196.00}};
    for (const auto& c : cases)
    {
        for (float rate : {44100.0f, 48000.0f, 96000.0f})
        {
            // A fresh filter for every rate and case, so no state carries over between
            // measurements.
            OnePoleFilter filter(rate);
            if (c.highRange)
                filter.setCutoffHighRange(c.x);
            else
                filter.setCutoffLowRange(c.x);
            const double db = gainDbAt(c.hz, rate, [&](float in) { return filter.processLowPass(in); });
            EXPECT_NEAR(db, -3.0103, 0.01) << c.hz << " Hz at " << rate;
        }
    }
}

TEST(OnePoleFilter, TopOfHighRangeFollowsTheTangentSeries)
{
    // 11175.3 Hz is the note frequency; the series under-estimates tan at that angle, so the
    // half-power point lies lower, at rate / pi * atan(series).
    const double rate = 44100.0;
    OnePoleFilter filter(static_cast<float>(rate));
    filter.setCutoffHighRange(1.0f);

    // w = π·f/rate is the angle fed to tan, and series is tan's Taylor expansion up to w^5. Here w
    // ≈ 0.796, series ≈ 1.007 against tan(w) ≈ 1.021, and 44100/π·atan(1.007) ≈ 11073 Hz.
    const double w = pi * noteToHz(125.0) / rate;
    const double series = w + w * w * w / 3.0 + 2.0 * std::pow(w, 5.0) / 15.0;
    const double halfPowerHz = rate / pi * std::atan(series);
    EXPECT_NEAR(halfPowerHz, 11073.0, 5.0);

    auto lowPass = [&](float in) { return filter.processLowPass(in); };
    EXPECT_NEAR(gainDbAt(halfPowerHz, rate, lowPass), -3.0103, 0.01);
    // Clear the state left by the first impulse response so the second measurement starts from
    // rest.
    filter.state = 0.0f;
    // Below -3.05 dB at the nominal note frequency confirms the half-power point lies under it.
    EXPECT_LT(gainDbAt(noteToHz(125.0), rate, lowPass), -3.05);
}

TEST(OnePoleFilter, HighPassIsTheComplementOfTheLowPass)
{
    OnePoleFilter lowCut(44100.0f);
    lowCut.setCutoffLowRange(0.5f);
    OnePoleFilter smoothing(44100.0f);
    smoothing.setCutoffLowRange(0.5f);

    float hp = 0.0f;
    float lp = 0.0f;
    // One second of constant 0.8 brings both filters to steady state: the high-pass must settle at
    // 0 and the low-pass at the input.
    for (int i = 0; i < 44100; ++i)
    {
        hp = lowCut.processHighPass(0.8f);
        lp = smoothing.processLowPass(0.8f);
    }
    EXPECT_NEAR(hp, 0.0f, 1e-5f);
    EXPECT_NEAR(lp, 0.8f, 1e-5f);

    // the high-pass cuts below its cutoff (note 59, 246.9 Hz) and passes above it
    OnePoleFilter probe(44100.0f);
    probe.setCutoffLowRange(0.5f);
    auto highPass = [&](float in) { return probe.processHighPass(in); };
    EXPECT_NEAR(gainDbAt(noteToHz(59.0), 44100.0, highPass), -3.0103, 0.01);
    probe.state = 0.0f;
    // 30 Hz is about three octaves below the 246.9 Hz cutoff; a first-order slope gives roughly
    // 20·log10(30/246.9) ≈ -18.3 dB.
    EXPECT_LT(gainDbAt(30.0, 44100.0, highPass), -18.0);
    probe.state = 0.0f;
    // Well above the cutoff the high-pass must lose less than 0.01 dB.
    EXPECT_GT(gainDbAt(5000.0, 44100.0, highPass), -0.01);
}

TEST(OnePoleFilter, StartsInADefinedStateBeforeACutoffIsSet)
{
    OnePoleFilter filter(44100.0f);
    EXPECT_EQ(filter.state, 0.0f);
    // With g still 0 the high-pass returns its input unchanged, so processing before any cutoff is
    // set is defined.
    EXPECT_EQ(filter.g.load(), 0.0f);
    for (float x : {1.0f, -0.5f, 0.25f})
        EXPECT_EQ(filter.processHighPass(x), x);
}

TEST(OnePoleFilter, IgnoresANaNCutoff)
{
    OnePoleFilter filter(44100.0f);
    filter.setCutoffLowRange(0.3f);
    const float before = filter.g.load();
    // A NaN cutoff must leave g bit-identical to the value set before.
    filter.setCutoffLowRange(std::nanf(""));
    EXPECT_EQ(filter.g.load(), before);
}

TEST(OnePoleSmoother, TimeLawInSamples)
{
    // Seconds from the time parameter, seen as the first step from 0 towards 1 (= 1 / samples).
    struct Case
    {
        float t;
        float rate;
        double seconds;
    };
    // 1/next(1) from a value of 0 gives the time in samples, for example 0.33 → 0.326767 s → about
    // 14410 samples at 44100. The last two rows pin the ends: t = 2 reads 1 s and t = -1 a single
    // sample.
    const Case cases[] = {{0.0f, 44100.0f, 0.0001},      {0.009f, 44100.0f, 0.0090091},
                          {0.33f, 44100.0f, 0.326767},   {0.33f, 48000.0f, 0.326767},
                          {1.0f, 44100.0f, 0.99},        {2.0f, 44100.0f, 1.0},
                          {-1.0f, 44100.0f, 1.0 / 44100}};
    for (const auto& c : cases)
    {
        OnePoleSmoother smoother(c.rate, c.t);
        const double samples = 1.0 / static_cast<double>(smoother.next(1.0f));
        const double expected = c.seconds * static_cast<double>(c.rate);
        // The relative term covers long times; the 1e-3 absolute term covers float rounding in the
        // one-sample row.
        EXPECT_NEAR(samples, expected, expected * 2e-6 + 1e-3) << c.t;
    }

    OnePoleSmoother fastest(44100.0f, 0.0f);
    // 0.0001 s at 44100 is 4.41 samples, and 1/4.41 ≈ 0.22676, so the coefficient is the
    // reciprocal of the time in samples.
    EXPECT_NEAR(fastest.coef.load(), 0.22676f, 1e-5f);
}

TEST(OnePoleSmoother, RateChangeKeepsTheTimeInSeconds)
{
    OnePoleSmoother smoother(44100.0f, 0.33f);
    smoother.setSampleRate(96000.0f);
    // The coefficient is recomputed from the stored time: 0.326767 s at 96 kHz is about 31370
    // samples.
    EXPECT_NEAR(1.0 / static_cast<double>(smoother.coef.load()), 0.326767 * 96000.0, 0.1);
}

TEST(OnePoleSmoother, GuardIsAddedToTheOutputOnly)
{
    OnePoleSmoother smoother(44100.0f, 0.0f);
    // The 1e-25 guard appears in the returned value only; value stays 0, so the offset never
    // accumulates in the state.
    EXPECT_EQ(smoother.next(0.0f), 1e-25f);
    EXPECT_EQ(smoother.value, 0.0f);
}

TEST(OnePoleSmoother, UnusableRateKeepsTheStepWithinOne)
{
    // Zero, sub-1, negative and NaN rates must still give a coefficient of at most 1, so a step
    // cannot overshoot, and a finite first output.
    for (float rate : {0.0f, 0.5f, -44100.0f, std::nanf("")})
    {
        OnePoleSmoother smoother(rate, 0.33f);
        EXPECT_LE(smoother.coef.load(), 1.0f) << rate;
        EXPECT_TRUE(std::isfinite(smoother.next(1.0f))) << rate;
    }
}

namespace
{
// Drives an envelope of 1, so the last returned gain equals the gain smoother's own output.
float renderGain(GainSmootherPair& pair, int samples, float velocity, float vcaMod, bool useVelocity)
{
    float gain = 0.0f;
    for (int i = 0; i < samples; ++i)
        gain = pair.applyVcaGain(1.0f, velocity, vcaMod, useVelocity);
    return gain;
}
} // namespace

TEST(GainSmootherPair, EnvelopePassesUnchangedWithoutVelocityOrModulation)
{
    GainSmootherPair pair(44100.0f);
    for (float env : {0.0f, 0.3f, 1.0f})
        EXPECT_EQ(pair.applyVcaGain(env, 0.2f, 0.0f, false), env);
    // That path does not advance the smoother.
    EXPECT_EQ(pair.gainSmoother->value, 0.0f);
}

TEST(GainSmootherPair, RisesFromZeroWithANineMillisecondTimeConstant)
{
    GainSmootherPair pair(44100.0f);
    // 0.0090091·44100 = 397.3, rounded to 397 samples. After one time constant a one-pole rising
    // from 0 to 1 reaches 1 - e^-1 ≈ 0.632.
    const int tau = static_cast<int>(std::lround(0.0090091 * 44100.0));
    const float gain = renderGain(pair, tau, 1.0f, 0.0f, true);
    EXPECT_NEAR(gain, 1.0f - std::exp(-1.0f), 0.002f);
    const float halfLevel = pair.applyVcaGain(0.5f, 1.0f, 0.0f, true);
    // The smoothed gain multiplies the envelope, so an envelope of 0.5 gives half the smoother's
    // value.
    EXPECT_NEAR(halfLevel, 0.5f * pair.gainSmoother->value, 1e-6f);

    // the same time in seconds at another rate
    GainSmootherPair other(44100.0f);
    other.setSampleRate(96000.0f);
    // At 96 kHz the same 9 ms is 865 samples and must reach the same 0.632.
    EXPECT_NEAR(renderGain(other, static_cast<int>(std::lround(0.0090091 * 96000.0)), 1.0f, 0.0f, true),
                1.0f - std::exp(-1.0f), 0.002f);
}

TEST(GainSmootherPair, TargetsAndClamps)
{
    struct Case
    {
        float velocity;
        float vcaMod;
        bool useVelocity;
        float settles;
    };
    // Read from the rows: the target is velocity when velocity is used, otherwise 1, plus vcaMod.
    // It is clamped to 0..1 in the rows with modulation, while velocity 1.2 with no modulation
    // settles at 1.2.
    const Case cases[] = {{0.5f, 0.0f, true, 0.5f},   // velocity alone
                          {1.2f, 0.0f, true, 1.2f},   // velocity alone is not clamped
                          {0.5f, -2.0f, true, 0.0f},  // clamped below
                          {0.8f, 0.5f, true, 1.0f},   // clamped above
                          {0.5f, 0.3f, true, 0.8f},   // velocity plus modulation
                          {0.9f, 0.7f, false, 1.0f},  // 1 + 0.7 clamped
                          {0.9f, -1.0f, false, 0.0f}, // silenced by modulation
                          {0.9f, -0.25f, false, 0.75f}};
    for (const auto& c : cases)
    {
        // A fresh pair per case. 44100 samples is about 111 time constants of 397 samples.
        GainSmootherPair pair(44100.0f);
        // a float one-pole settles a few 1e-5 short of its target
        EXPECT_NEAR(renderGain(pair, 44100, c.velocity, c.vcaMod, c.useVelocity), c.settles, 5e-5f)
            << c.velocity << " " << c.vcaMod << " " << c.useVelocity;
    }
}

TEST(GainSmootherPair, VelocitySwitchedOnLaterRampsFromTheOldState)
{
    GainSmootherPair pair(44100.0f);
    renderGain(pair, 44100, 0.25f, 0.0f, true);
    renderGain(pair, 1000, 1.0f, 0.0f, false); // bypassed: the state stays at 0.25
    EXPECT_NEAR(pair.gainSmoother->value, 0.25f, 1e-5f);
    // The first step from 0.25 toward 1 is about 0.75/397 ≈ 0.0019, which lands near 0.2519.
    const float first = pair.applyVcaGain(1.0f, 1.0f, 0.0f, true);
    EXPECT_GT(first, 0.25f);
    EXPECT_LT(first, 0.26f);
}

TEST(GlideSmoother, GlidesWithItsTimeConstant)
{
    // portamento setting 0.3: 2.9672 units of 10 ms
    for (float rate : {44100.0f, 96000.0f})
    {
        GlideSmoother glide(rate, 0.0f);
        glide.setTime(2.9672f);
        // The time is in units of 10 ms, so 2.9672 becomes 2.9672·0.01·44100 ≈ 1308.5 samples at
        // 44.1 kHz.
        EXPECT_NEAR(glide.timeSamples.load(), 2.9672f * 0.01f * rate, 1e-3f);

        const int tau = static_cast<int>(std::lround(0.029672 * static_cast<double>(rate)));
        float note = 0.0f;
        for (int i = 0; i < tau; ++i)
            note = glide.next(60.0f, true);
        // Gliding from 0 to 60 for one time constant reaches 60·(1 - e^-1) ≈ 37.93.
        EXPECT_NEAR(note, 60.0f * (1.0f - std::exp(-1.0f)), 0.05f) << rate;
    }
}

TEST(GlideSmoother, OffReturnsTheTargetAndFreezesTheState)
{
    GlideSmoother glide(44100.0f, 0.0f);
    glide.setTime(10.0f);
    for (int i = 0; i < 500; ++i)
        glide.next(48.0f, true);
    const float frozen = glide.value;
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(glide.next(72.0f, false), 72.0f);
    // The bypass leaves value untouched.
    EXPECT_EQ(glide.value, frozen);
    // a later glide starts from the frozen note
    const float resumed = glide.next(72.0f, true);
    EXPECT_GT(resumed, frozen);
    EXPECT_LT(resumed, frozen + 0.1f);
}

TEST(GlideSmoother, ConstructionStoresRateAndTime)
{
    GlideSmoother glide(48000.0f, 1.0f);
    EXPECT_EQ(glide.value, 0.0f);
    EXPECT_EQ(glide.sampleRate.load(), 48000.0f);
    EXPECT_EQ(glide.time.load(), 1.0f);
    // 1.0 unit at 48000 is 0.01·48000 = 480 samples.
    EXPECT_NEAR(glide.timeSamples.load(), 480.0f, 1e-3f);

    // a later time change uses the construction rate; a rate change keeps the time
    glide.setTime(60.0f);
    EXPECT_NEAR(glide.timeSamples.load(), 28800.0f, 0.01f);
    glide.setSampleRate(44100.0f);
    // The stored time of 60 is recomputed at the new rate: 60·0.01·44100 = 26460.
    EXPECT_NEAR(glide.timeSamples.load(), 26460.0f, 0.01f);
}

TEST(GlideSmoother, ZeroTimeJumpsToTheTargetInsteadOfDividingByZero)
{
    GlideSmoother glide(44100.0f, 0.0f);
    // A time of 0 makes timeSamples 0, and next returns the target outright rather than dividing
    // by it.
    EXPECT_EQ(glide.next(60.0f, true), 60.0f);
    EXPECT_EQ(glide.next(60.0f, true), 60.0f);
    // A rate of 0 also gives zero timeSamples even with a time of 60, so the same jump applies.
    glide.setSampleRate(0.0f);
    glide.setTime(60.0f);
    EXPECT_EQ(glide.next(30.0f, true), 30.0f);
}
