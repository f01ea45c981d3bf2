/*
 * Checks the filter section by running FilterCore::filterTick directly and measuring the result.
 * settledImpulseResponse holds a control for two seconds, then records the impulse response, which
 * filterTick writes back into the same sample it reads. magnitudeAt (a Goertzel sum) and
 * peakFrequency (a golden-section search over it) turn that response into gain and peak frequency.
 * Those measurements test the cutoff mapping, the resonance law, the output mix and the band-pass
 * switch. Other tests tick the core by hand for bounds, smoothing and bad inputs. PlainFilter
 * recomputes every coefficient on each tick and must match the cached kernel bit for bit.
 */
#include "engine/FilterSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

double noteToHz(double note)
{
    // 0.057762265 is ln 2 / 12, so this is 440 * 2^((note - 69) / 12): note 69 gives 440 Hz and
    // note 70 gives 466.16 Hz.
    return 440.0 * std::exp((note - 69.0) * 0.057762265);
}

struct FilterSetup
{
    float rate = 44100.0f;
    float resonance = 0.0f;
    float mix = 0.0f;
    bool bandPass = false;
};

// Impulse response of a filter whose control has settled at control for two seconds.
std::vector<float> settledImpulseResponse(const FilterSetup& setup, float control, float amplitude,
                                          int length)
{
    FilterSection filter(setup.rate);
    filter.core.setResonance(setup.resonance);
    filter.core.setOutputMix(setup.mix);
    filter.core.setBandPass(setup.bandPass ? 1.0f : 0.0f);

    // Two seconds is about 133 of the 15 ms smoothing half-lives, so the cutoff has stopped moving
    // before the response is recorded.
    const int settle = static_cast<int>(2.0f * setup.rate);
    for (int i = 0; i < settle; ++i)
    {
        float silence = 0.0f;
        filter.core.filterTick(control, silence);
    }

    std::vector<float> response(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
    {
        // The input is a single impulse of the given amplitude. Dividing by it reports the
        // response per unit of input, so a tiny amplitude such as 1e-4 keeps the saturator near
        // its linear slope and still reads as unit gain.
        float x = i == 0 ? amplitude : 0.0f;
        filter.core.filterTick(control, x);
        response[static_cast<std::size_t>(i)] = x / amplitude;
    }
    return response;
}

// Magnitude of the response at hz (Goertzel).
double magnitudeAt(const std::vector<float>& response, double hz, double rate)
{
    // Goertzel recurrence s = h + 2cos(w)·s1 − s2. After the last sample, s1² + s2² − c·s1·s2 is
    // the squared magnitude of the response's transform at hz. Once the response has died out,
    // that magnitude is the filter's gain at that frequency.
    const double w = 2.0 * pi * hz / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (float h : response)
    {
        const double s = static_cast<double>(h) + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2);
}

double db(double gain)
{
    return 20.0 * std::log10(gain);
}

// Frequency of the highest response between lo and hi (golden-section search).
double peakFrequency(const std::vector<float>& response, double lo, double hi, double rate)
{
    // Each of the 80 steps keeps 0.618 of the interval, so 0.618^80 ≈ 2e-17 of the starting width
    // remains, far finer than any tolerance below. The search assumes a single maximum between lo
    // and hi.
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = lo;
    double b = hi;
    for (int i = 0; i < 80; ++i)
    {
        const double c = b - ratio * (b - a);
        const double d = a + ratio * (b - a);
        // If c is higher, the peak cannot lie beyond d, so [a, d] is kept; otherwise [c, b] is
        // kept.
        if (magnitudeAt(response, c, rate) > magnitudeAt(response, d, rate))
            b = d;
        else
            a = c;
    }
    return 0.5 * (a + b);
}
} // namespace

TEST(Filter, CutoffFromRenderedResponse)
{
    // The resonant peak of a small signal lies on the cutoff: control 0, 0.5 and 1 give notes
    // 22, 70 and 118; the same in Hz at every rate.
    struct Case
    {
        float control;
        double hz;
    };
    // The notes follow note = control·96 + 22. Control 0.5 gives note 70, which is 440·2^(1/12) =
    // 466.16 Hz. Control 1 gives note 118, which is 440·16·2^(1/12) = 7458.6 Hz.
    const Case cases[] = {{0.0f, 29.14}, {0.5f, 466.16}, {1.0f, 7458.6}};
    for (float rate : {44100.0f, 48000.0f, 96000.0f})
    {
        for (const auto& c : cases)
        {
            FilterSetup setup;
            setup.rate = rate;
            setup.resonance = 1.0f;
            setup.bandPass = true;
            // 2^17 samples let the long, highly resonant ring at a 29 Hz cutoff decay within the
            // recorded window.
            const auto response = settledImpulseResponse(setup, c.control, 1e-4f, 1 << 17);
            // The search window is ±10 % of the expected peak, and the test allows a 0.2 % error.
            const double peak = peakFrequency(response, c.hz * 0.9, c.hz * 1.1, static_cast<double>(rate));
            EXPECT_NEAR(peak / c.hz, 1.0, 0.002) << "control " << c.control << " at " << rate;
        }
    }
}

TEST(Filter, ResonanceLawSetsThePeakGain)
{
    // The low-pass gain at the cutoff is q: 0.5005 at resonance 0, 1.5933 at 0.5, 16.67 at 1.
    // The saturator's slope of 0.99939 at zero adds a little damping in the loop, which matters
    // only at high resonance and low cutoffs: measured at the top of the range.
    struct Case
    {
        float resonance;
        double q;
        double toleranceDb;
    };
    // Note 118 is where control 1 puts the cutoff, so this measures the gain exactly at the
    // cutoff.
    const double cutoff = noteToHz(118.0);
    for (const auto& c : {Case{0.0f, 0.5005, 0.02}, Case{0.5f, 1.5933, 0.02}, Case{1.0f, 16.667, 0.3}})
    {
        FilterSetup setup;
        setup.resonance = c.resonance;
        // Band-pass is off and the mix is 0, so only the low-pass output is measured.
        const auto response = settledImpulseResponse(setup, 1.0f, 1e-4f, 1 << 16);
        EXPECT_NEAR(db(magnitudeAt(response, cutoff, 44100.0)), db(c.q), c.toleranceDb) << c.resonance;
    }
}

TEST(Filter, OutputMixCrossfadesLowAndHighPass)
{
    // Gains far below and far above a 466 Hz cutoff: mix 0 is a low-pass, 1 a high-pass, and 0.5
    // passes both ends at 0.63728.
    struct Case
    {
        float mix;
        double lowGain;
        double highGain;
    };
    // 466.16 / 64 ≈ 7.3 Hz and 466.16 · 32 ≈ 14917 Hz, both well clear of the cutoff, and the
    // upper one still below the 22050 Hz Nyquist frequency.
    const double lowHz = noteToHz(70.0) / 64.0;
    const double highHz = noteToHz(70.0) * 32.0;
    for (const auto& c : {Case{0.0f, 1.0, 0.0}, Case{0.5f, 0.63728, 0.63728}, Case{1.0f, 0.0, 1.0}})
    {
        FilterSetup setup;
        setup.mix = c.mix;
        const auto response = settledImpulseResponse(setup, 0.5f, 1e-4f, 1 << 16);
        EXPECT_NEAR(magnitudeAt(response, lowHz, 44100.0), c.lowGain, 0.01) << c.mix;
        EXPECT_NEAR(magnitudeAt(response, highHz, 44100.0), c.highGain, 0.01) << c.mix;
    }

    // Checks the gains stored by setOutputMix: equal values of 0.63728 at the middle of the range,
    // and exactly 1 and 0 at the ends.
    FilterCore core;
    core.setOutputMix(0.5f);
    EXPECT_NEAR(core.lpGain.load(), 0.63728f, 1e-5f);
    EXPECT_NEAR(core.hpGain.load(), 0.63728f, 1e-5f);
    core.setOutputMix(0.0f);
    EXPECT_EQ(core.lpGain.load(), 1.0f);
    EXPECT_EQ(core.hpGain.load(), 0.0f);
    core.setOutputMix(1.0f);
    EXPECT_EQ(core.lpGain.load(), 0.0f);
    EXPECT_EQ(core.hpGain.load(), 1.0f);
}

TEST(Filter, BandPassSwitchIgnoresTheMix)
{
    FilterSetup a;
    a.bandPass = true;
    a.resonance = 0.4f;
    FilterSetup b = a;
    b.mix = 0.8f;
    // An amplitude of 0.5 drives the saturator hard, yet the two responses must still be equal
    // sample for sample. With band-pass on, the mix setting must therefore have no path into the
    // output at all.
    const auto first = settledImpulseResponse(a, 0.6f, 0.5f, 4096);
    const auto second = settledImpulseResponse(b, 0.6f, 0.5f, 4096);
    EXPECT_EQ(first, second);

    // a band-pass: nothing at DC, the peak at the cutoff
    const auto response = settledImpulseResponse(a, 0.5f, 1e-4f, 1 << 16);
    // 1 Hz stands in for DC, where a band-pass should pass almost nothing.
    EXPECT_LT(magnitudeAt(response, 1.0, 44100.0), 0.01);
    const double peak = noteToHz(70.0);
    EXPECT_GT(magnitudeAt(response, peak, 44100.0), 2.0 * magnitudeAt(response, peak / 4.0, 44100.0));
    EXPECT_GT(magnitudeAt(response, peak, 44100.0), 2.0 * magnitudeAt(response, peak * 4.0, 44100.0));
}

TEST(Filter, MaximumResonanceStaysBounded)
{
    // a full-scale impulse rings at the cutoff and decays; the band-pass output never exceeds the
    // saturator's bound
    FilterSection filter(44100.0f);
    filter.core.setResonance(1.0f);
    filter.core.setBandPass(1.0f);
    float peak = 0.0f;
    double early = 0.0;
    double late = 0.0;
    // early sums the energy of the first 2000 samples and late the energy of the last 2000 (42100
    // to 44099). Requiring late below 1e-6 of early means the ring has decayed by more than 60 dB
    // within one second.
    for (int i = 0; i < 44100; ++i)
    {
        float x = i == 0 ? 1.0f : 0.0f;
        filter.core.filterTick(0.5f, x);
        peak = std::max(peak, std::fabs(x));
        if (i < 2000)
            early += static_cast<double>(x * x);
        else if (i >= 42100)
            late += static_cast<double>(x * x);
    }
    EXPECT_LE(peak, 1.0022f);
    EXPECT_GT(early, 0.0);
    EXPECT_LT(late, early * 1e-6);

    // loud noise and a swept control at maximum resonance: finite and bounded in every mode
    for (float mix : {0.0f, 0.5f, 1.0f})
    {
        FilterSection loud(44100.0f);
        loud.core.setResonance(1.0f);
        loud.core.setOutputMix(mix);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> noise(-4.0f, 4.0f);
        float worst = 0.0f;
        for (int i = 0; i < 5 * 44100; ++i)
        {
            float x = noise(rng);
            // The sine completes a cycle every 2π/1e-4 ≈ 62832 samples, so the control sweeps its
            // full 0 to 1 range about three and a half times in the five seconds.
            const float control = 0.5f + 0.5f * std::sin(static_cast<float>(i) * 1e-4f);
            loud.core.filterTick(control, x);
            ASSERT_TRUE(std::isfinite(x)) << i;
            worst = std::max(worst, std::fabs(x));
        }
        EXPECT_LT(worst, 50.0f) << mix;
        // Checks the integrator states as well as the output, so a state that went bad between
        // samples is also caught.
        EXPECT_TRUE(std::isfinite(loud.core.s1) && std::isfinite(loud.core.s2));
    }
}

TEST(Filter, ControlIsSmoothedWithAFifteenMillisecondHalfLife)
{
    FilterSection filter(44100.0f);
    // from construction the control sweeps up from 0
    float x = 0.0f;
    filter.core.filterTick(1.0f, x);
    // A fresh core starts with smoothed at 0. With k = 0.693147 / 661.5 ≈ 0.00105, one tick toward
    // 1 moves it only to about 0.00105.
    EXPECT_LT(filter.core.smoothed, 0.01f);

    for (float rate : {44100.0f, 96000.0f})
    {
        FilterSection section(rate);
        for (int i = 0; i < static_cast<int>(rate); ++i)
        {
            float silence = 0.0f;
            section.core.filterTick(0.4f, silence);
        }
        EXPECT_NEAR(section.core.smoothed, 0.4f, 1e-4f);
        // 0.015 · 44100 = 661.5 rounds to 662 ticks, and 96000 gives 1440. A per-tick step of
        // ln2/N compounds to about one half after N ticks, so the smoothed value goes from 0.4
        // halfway to 0.6, landing at 0.5.
        const int halfLife = static_cast<int>(std::lround(0.015 * static_cast<double>(rate)));
        for (int i = 0; i < halfLife; ++i)
        {
            float silence = 0.0f;
            section.core.filterTick(0.6f, silence);
        }
        EXPECT_NEAR(section.core.smoothed, 0.5f, 1e-3f) << rate;
    }
}

TEST(Filter, ResonanceChangeUnderASteadyControl)
{
    // Coefficients follow the resonance whenever the control moves or is still settling. A float
    // smoothing step stops a few 1e-5 short of the control and never lands on it, so in practice
    // the new resonance is heard from the next sample.
    FilterSection a(44100.0f);
    FilterSection b(44100.0f);
    for (int i = 0; i < 88200; ++i)
    {
        float x = 0.0f;
        float y = 0.0f;
        a.core.filterTick(0.5f, x);
        b.core.filterTick(0.5f, y);
    }
    // The smoothed value has not reached 0.5 even after two seconds, so c differs from the last
    // smoothed value and the coefficients are recomputed on every tick.
    EXPECT_NE(a.core.smoothed, 0.5f);
    EXPECT_NEAR(a.core.smoothed, 0.5f, 1e-4f);

    b.core.setResonance(1.0f);
    float x = 0.5f;
    float y = 0.5f;
    a.core.filterTick(0.5f, x);
    b.core.filterTick(0.5f, y);
    EXPECT_NE(x, y);
    // At resonance 1, q is 16.667, and r = 1/(2q) = 0.03.
    EXPECT_NEAR(b.core.r, 0.03f, 1e-6f);
}

TEST(Filter, LowRatesLimitTheCutoffBelowNyquist)
{
    // at 16 kHz the top note would pass the tangent's pole: the prewarp angle stops at 1 rad,
    // which puts the peak at rate / pi
    FilterSetup setup;
    setup.rate = 16000.0f;
    setup.resonance = 1.0f;
    setup.bandPass = true;
    const auto response = settledImpulseResponse(setup, 1.0f, 1e-4f, 1 << 15);
    // Note 118 is 7458.6 Hz, and π · 7458.6 / 16000 ≈ 1.46 rad, which exceeds the limit. Clamped
    // to 1 rad, the peak lands at 16000 / π ≈ 5093 Hz.
    const double expected = 16000.0 / pi;
    EXPECT_NEAR(peakFrequency(response, expected * 0.9, expected * 1.1, 16000.0) / expected, 1.0, 0.002);
}

TEST(Filter, FastTanOnItsRange)
{
    // 1025 points from 0 to 1 rad, checked against a relative error of 2e-6 plus an absolute floor
    // of 1e-7 near zero.
    for (float w = 0.0f; w <= 1.0f; w += 1.0f / 1024.0f)
        EXPECT_NEAR(FilterCore::fastTan(w), std::tan(w), 2e-6f * std::tan(w) + 1e-7f) << w;
    // tan(1) = 1.5574077, the largest angle the filter ever passes to fastTan.
    EXPECT_NEAR(FilterCore::fastTan(1.0f), 1.5574077f, 1e-6f);
}

TEST(Filter, SectionSettings)
{
    struct Case
    {
        float x;
        float depth;
        bool on;
    };
    // Inputs above 0.5 give positive depths and inputs below it negative ones. 1.1025 is 1.05² and
    // 1.21 is 1.1². Exactly 0.5, and NaN, give depth 0 with modulation off.
    const Case depthCases[] = {
        {1.0f, 1.1025f, true},   {0.0f, -1.21f, true},
        {0.5f, 0.0f, false},     {0.75f, 0.275625f, true},
        {0.25f, -0.3025f, true}, {std::numeric_limits<float>::quiet_NaN(), 0.0f, false}};
    FilterSection filter(44100.0f);
    for (const auto& c : depthCases)
    {
        filter.setModDepth(c.x);
        EXPECT_NEAR(filter.modDepth.load(), c.depth, 2e-6f) << c.x;
        EXPECT_EQ(filter.modOn.load(), c.on) << c.x;
    }

    // Any source value above 0, even 0.01, selects the LFO source.
    filter.setModSource(0.01f);
    EXPECT_EQ(filter.modSourceLfo.load(), 1);
    filter.setModSource(0.0f);
    EXPECT_EQ(filter.modSourceLfo.load(), 0);
    filter.setKeyTrack(0.5f);
    EXPECT_EQ(filter.keyTrackAmount.load(), 0.5f);
    filter.setCutoff(0.25f);
    EXPECT_EQ(filter.cutoff.load(), 0.25f);
    EXPECT_NEAR(12.0f * FilterSection::keyTrackScale, 0.0234374f, 1e-7f);

    // defaults
    FilterSection fresh(48000.0f);
    EXPECT_EQ(fresh.cutoff.load(), 1.0f);
    EXPECT_EQ(fresh.keyTrackAmount.load(), 1.0f);
    EXPECT_FALSE(fresh.modOn.load());
    EXPECT_EQ(fresh.core.sampleRate.load(), 48000.0f);
    EXPECT_EQ(fresh.core.invSampleRate.load(), 1.0f / 48000.0f);
    // A fresh core's q equals the resonance-0 value 0.5005.
    EXPECT_NEAR(fresh.core.q.load(), 0.5005f, 1e-6f);
}

TEST(Filter, UnusableInputsLeaveTheFilterWorking)
{
    FilterSection filter(44100.0f);
    // Zero, negative and infinite rates are all rejected, and the rate set at construction stays.
    filter.setSampleRate(0.0f);
    filter.setSampleRate(-1.0f);
    filter.setSampleRate(std::numeric_limits<float>::infinity());
    EXPECT_EQ(filter.core.sampleRate.load(), 44100.0f);
    filter.core.setResonance(std::numeric_limits<float>::quiet_NaN());
    // NaN resonance falls back to the resonance-0 q, and 5 is held to the top q of resonance 1.
    EXPECT_NEAR(filter.core.q.load(), 0.5005f, 1e-6f);
    filter.core.setResonance(5.0f);
    EXPECT_NEAR(filter.core.q.load(), 16.667f, 1e-3f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Every pairing of a bad control with a bad input, including NaN and infinity into the same
    // tick, must still give a finite output.
    for (float control : {nan, inf, -inf, 0.5f})
    {
        for (float input : {nan, inf, 0.25f})
        {
            float x = input;
            filter.core.filterTick(control, x);
            EXPECT_TRUE(std::isfinite(x)) << control << " " << input;
        }
    }
    // After the bad inputs, a DC level of 0.5 must pass the default low-pass at unit gain within a
    // second. This shows the filter state recovered rather than staying poisoned.
    float x = 0.5f;
    for (int i = 0; i < 44100; ++i)
    {
        x = 0.5f;
        filter.core.filterTick(0.5f, x);
    }
    EXPECT_NEAR(x, 0.5f, 1e-3f);
}

namespace
{
// The kernel written out plainly, recomputing everything whenever the control moves or is still
// smoothing, to show that the cached coefficients change no output bit.
struct PlainFilter
{
    // lastSmoothed starts at 1 and smoothing at true, so the first tick recomputes all
    // coefficients, just as the core does after construction.
    float sampleRate = 44100.0f, invSampleRate = 1.0f / 44100.0f;
    float lastSmoothed = 1.0f, q = 0.5005f, lpGain = 1.0f, hpGain = 0.0f, g = 1.0f, r = 1.0f;
    float s1 = 0.0f, s2 = 0.0f, smoothed = 0.0f;
    bool smoothing = true;

    // Adds 1e-25 in double and rounds once to float. A tiny state is lifted off zero, while values
    // much larger than 1e-25 round back to themselves.
    static float guard(float v)
    {
        return static_cast<float>(static_cast<double>(v) + static_cast<double>(1e-25f));
    }

    float tick(float c, float x)
    {
        // Coefficients are recomputed whenever the control differs from the last smoothed value or
        // the smoother has not yet come within 0.001. Otherwise the previous g and r are reused
        // unchanged.
        if (c != lastSmoothed || smoothing)
        {
            // k = ln2 / (rate · 0.015) gives a 15 ms half-life. The max keeps the divisor at least
            // 1, so rates below about 67 Hz use k = ln2 instead of a step larger than that.
            const float k = 0.693147f / std::max(1.0f, sampleRate * 0.015f);
            smoothed = guard(k * (c - smoothed) + smoothed);
            lastSmoothed = smoothed;
            smoothing = std::fabs(c - smoothed) >= 0.001f;
            const float note = smoothed * 96.0f + 22.0f;
            const float f =
                static_cast<float>(440.0 * std::exp((static_cast<double>(note) - 69.0) * 0.057762265));
            // The prewarp angle π·f/rate is computed in float, then clamped in double to [0, 1]
            // rad, below the tangent's pole.
            const double w = std::min(
                1.0, std::max(0.0, static_cast<double>(2.0f * f * 3.141592f * invSampleRate * 0.5f)));
            // In exact arithmetic 2·rate·invRate·0.5 is 1, so g = tan(w). The float operations are
            // kept in this order so that the rounding matches the core bit for bit.
            g = 2.0f * sampleRate * FilterCore::fastTan(static_cast<float>(w)) * invSampleRate * 0.5f;
            // r is the damping; larger q means less damping, for example q 0.5005 gives r ≈ 0.999.
            r = 1.0f / (2.0f * q);
        }
        const float r2 = 2.0f * r;
        // The high-pass output solves the state-variable loop equation for the current sample from
        // the two integrator states s1 and s2.
        const float hp = (x - (r2 + g) * s1 - s2) / (r2 * g + 1.0f + g * g);
        const float d1 = g * hp;
        // Only the band-pass path passes through softClip, which bounds the resonant loop at high
        // q.
        const float bp = softClip(d1 + s1);
        const float d2 = g * bp;
        const float lp = d2 + s2;
        s1 = guard(d1 + bp);
        s2 = guard(d2 + lp);
        // lpGain and hpGain are copied from the core by the test, so the cross-fade law itself is
        // not re-derived here.
        return lpGain * lp + hpGain * hp;
    }
};
} // namespace

TEST(Filter, CachedCoefficientsChangeNoOutputBit)
{
    FilterSection filter(44100.0f);
    PlainFilter plain;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    float control = 0.3f;
    for (int i = 0; i < 200000; ++i)
    {
        // held values, steps, slow ramps and resonance and mix changes
        if (i % 20000 == 0)
            control = unit(rng);
        else if (i % 20000 > 15000)
            control = std::min(1.0f, control + 1e-5f);
        // Because 30011 does not divide into 20000, the resonance and mix changes fall at
        // different points of the control pattern each time.
        if (i % 30011 == 0)
        {
            const float resonance = unit(rng);
            filter.core.setResonance(resonance);
            // plain takes the q and gains the core derived, so the comparison checks only the
            // per-sample kernel and its caching, not the setter laws.
            plain.q = filter.core.q.load();
            const float mix = unit(rng);
            filter.core.setOutputMix(mix);
            plain.lpGain = filter.core.lpGain.load();
            plain.hpGain = filter.core.hpGain.load();
        }
        if (i == 150000)
        {
            // Changing the rate mid-run checks that the cached coefficients pick up the new rate
            // on the next tick.
            filter.setSampleRate(48000.0f);
            plain.sampleRate = 48000.0f;
            plain.invSampleRate = 1.0f / 48000.0f;
        }

        const float input = unit(rng) * 2.0f - 1.0f;
        float x = input;
        filter.core.filterTick(control, x);
        const float expected = plain.tick(control, input);
        // ASSERT_EQ compares floats exactly, so any difference in the last bit fails the test.
        ASSERT_EQ(x, expected) << i;
    }
}
