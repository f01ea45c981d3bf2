#include "engine/OscillatorSection.h"

#include "engine/OscSignalMeasure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace osc_measure;

namespace
{
enum class Source
{
    vco1,
    vco2,
    sub
};

struct Inputs
{
    float env1 = 0.0f;
    float env2 = 0.0f;
    float lfo = 0.0f;
    float bend = 0.0f;
    float mod1 = 0.0f;
    float mod2 = 0.0f;
};

std::vector<float> render(OscillatorSection& osc, float note, size_t n, const Inputs& in = {})
{
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i)
    {
        osc.setNotes(note);
        out[i] = osc.processOscillators(in.env1, in.env2, in.lfo, in.bend, in.mod1, in.mod2);
    }
    return out;
}

// Only one source sounds: VCO1 or VCO2 ramp-like at level 0.4, or the square sub-oscillator.
void solo(OscillatorSection& osc, Source source)
{
    osc.setVco1Level(source == Source::vco1 ? 0.25f : 0.5f);
    osc.setVco2Level(source == Source::vco2 ? 0.25f : 0.5f);
    osc.setSubNoiseLevel(source == Source::sub ? 0.25f : 0.5f);
}

double measuredHz(OscillatorSection& osc, float note, double rate, const Inputs& in = {})
{
    const auto out = render(osc, note, static_cast<size_t>(rate), in);
    return crossingFrequency(out, rate, 64);
}

double fractionAbove(const std::vector<float>& x, float threshold, size_t skip)
{
    size_t count = 0;
    for (size_t i = skip; i < x.size(); ++i)
        count += x[i] > threshold ? 1u : 0u;
    return static_cast<double>(count) / static_cast<double>(x.size() - skip);
}

float peakAbs(const std::vector<float>& x, size_t skip = 0)
{
    float peak = 0.0f;
    for (size_t i = skip; i < x.size(); ++i)
        peak = std::max(peak, std::abs(x[i]));
    return peak;
}
} // namespace

// Note 69 plays 440 Hz on both oscillators and 220 Hz on the sub-oscillator, whatever the rate,
// also when the rate changes after construction (the sub-oscillator keeps its old tables).
TEST(OscillatorSectionPitch, Note69IsInTuneAtEveryRate)
{
    struct Case
    {
        float builtRate;
        float playRate;
    };
    const Case cases[] = {{44100.0f, 44100.0f}, {48000.0f, 48000.0f}, {96000.0f, 96000.0f},
                          {44100.0f, 48000.0f}, {44100.0f, 96000.0f}, {96000.0f, 44100.0f}};

    for (const auto& c : cases)
        for (const Source source : {Source::vco1, Source::vco2, Source::sub})
        {
            OscillatorSection osc(c.builtRate);
            osc.setSampleRate(c.playRate);
            solo(osc, source);
            const double expected = source == Source::sub ? 220.0 : 440.0;
            const double hz = measuredHz(osc, 69.0f, static_cast<double>(c.playRate));
            EXPECT_NEAR(cents(hz, expected), 0.0, 0.01) << "built " << c.builtRate << " played " << c.playRate
                                                        << " source " << static_cast<int>(source);
        }
}

// Coarse, fine, transpose and bend move both oscillators; the sub-oscillator follows VCO1's
// tuning one octave down.
TEST(OscillatorSectionPitch, CoarseFineTransposeAndBendSteps)
{
    struct Case
    {
        float coarse; // setting 0..1
        float fine;   // semitones
        float transpose;
        float bendRange;
        float bend;
        double expectedSemitones;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 0.0f, 12.0f, 0.0f, 0.0},     {0.49f, 0.0f, 0.0f, 12.0f, 0.0f, -1.0},
        {0.51f, 0.0f, 0.0f, 12.0f, 0.0f, 0.0},    {0.75f, 0.0f, 0.0f, 12.0f, 0.0f, 12.0},
        {1.0f, 0.0f, 0.0f, 12.0f, 0.0f, 24.0},    {0.0f, 0.0f, 0.0f, 12.0f, 0.0f, -24.0},
        {0.5f, 2.0f, 0.0f, 12.0f, 0.0f, 2.0},     {0.5f, -0.0498f, 0.0f, 12.0f, 0.0f, -0.0498},
        {0.5f, 0.0f, -24.0f, 12.0f, 0.0f, -24.0}, {0.5f, 0.0f, 12.0f, 12.0f, 0.0f, 12.0},
        {0.5f, 0.0f, 0.0f, 12.0f, 1.0f, 12.0},    {0.5f, 0.0f, 0.0f, 2.0f, -1.0f, -2.0},
        {0.5f, 0.0f, 0.0f, 7.0f, 0.5f, 3.5},      {0.25f, -1.5f, 12.0f, 3.0f, -0.5f, -3.0},
    };
    const double rate = 48000.0;

    for (const auto& c : cases)
        for (const Source source : {Source::vco1, Source::vco2, Source::sub})
        {
            OscillatorSection osc(static_cast<float>(rate));
            solo(osc, source);
            osc.setVco1Coarse(c.coarse);
            osc.setVco2Coarse(c.coarse);
            osc.vco1Fine = c.fine;
            osc.vco2Fine = c.fine;
            osc.transpose = c.transpose;
            osc.bendRange = c.bendRange;
            Inputs in;
            in.bend = c.bend;

            const double note = 60.0 + c.expectedSemitones - (source == Source::sub ? 12.0 : 0.0);
            const double hz = measuredHz(osc, 60.0f, rate, in);
            EXPECT_NEAR(cents(hz, noteHz(note)), 0.0, 0.02)
                << "coarse " << c.coarse << " fine " << c.fine << " transpose " << c.transpose << " bend "
                << c.bend << " x " << c.bendRange << " source " << static_cast<int>(source);
        }
}

// Envelope and LFO pitch modulation (clamped to +-12 semitones) move the oscillator but not the
// sub-oscillator; MIDI pitch modulation without oscillator modulation is not clamped and moves
// the sub-oscillator too.
TEST(OscillatorSectionPitch, PitchModulation)
{
    struct Case
    {
        bool fromLfo;
        float depth;
        Inputs in;
        bool modOn;
        double vcoSemitones;
        double subSemitones;
    };
    auto inputs = [](float env, float lfo, float mod)
    {
        Inputs in;
        in.env1 = env;
        in.env2 = env;
        in.lfo = lfo;
        in.mod1 = mod;
        in.mod2 = mod;
        return in;
    };
    const Case cases[] = {
        {false, 1.0f, inputs(0.5f, 0.0f, 0.0f), true, 6.0, -12.0},
        {false, 0.5f, inputs(1.0f, -1.0f, 0.0f), true, 6.0, -12.0},
        {true, 1.0f, inputs(1.0f, -0.25f, 0.0f), true, -3.0, -12.0},
        {false, 1.0f, inputs(1.0f, 0.0f, 3.0f), true, 12.0, -12.0},   // sum 4 clamped to 1
        {true, 1.0f, inputs(0.0f, -1.0f, -3.0f), true, -12.0, -12.0}, // sum -4 clamped to -1
        {false, 0.0f, inputs(1.0f, 1.0f, 0.5f), false, 6.0, -6.0},
        {false, 0.0f, inputs(0.0f, 0.0f, 3.0f), false, 36.0, 24.0},
    };
    const double rate = 44100.0;

    for (const auto& c : cases)
        for (const Source source : {Source::vco1, Source::vco2, Source::sub})
        {
            OscillatorSection osc(static_cast<float>(rate));
            solo(osc, source);
            osc.vco1ModOn = c.modOn;
            osc.vco2ModOn = c.modOn;
            osc.vco1ModFromLfo = c.fromLfo;
            osc.vco2ModFromLfo = c.fromLfo;
            osc.vco1PitchDepth = c.depth;
            osc.vco2PitchDepth = c.depth;

            const double semis = source == Source::sub ? c.subSemitones : c.vcoSemitones;
            const double hz = measuredHz(osc, 60.0f, rate, c.in);
            EXPECT_NEAR(cents(hz, noteHz(60.0 + semis)), 0.0, 0.02)
                << "lfo " << c.fromLfo << " depth " << c.depth << " modOn " << c.modOn << " source "
                << static_cast<int>(source);
        }
}

// Notes are clamped to 0..127 before the exponential.
TEST(OscillatorSectionPitch, NotesAreClampedToTheMidiRange)
{
    OscillatorSection osc(96000.0f);
    solo(osc, Source::vco1);
    EXPECT_NEAR(cents(measuredHz(osc, 140.0f, 96000.0), noteHz(127.0)), 0.0, 0.05);

    OscillatorSection low(44100.0f);
    solo(low, Source::vco1);
    const auto out = render(low, -20.0f, 44100 * 2);
    // 8 Hz: the single-precision phase resolution alone is worth a tenth of a cent here.
    EXPECT_NEAR(cents(crossingFrequency(out, 44100.0, 64), noteHz(0.0)), 0.0, 0.5);
}

// The measured high part of the pulse-like shape is 1 - pulse width. VCO1 scales the sum of its
// width setting and ENV1 by the depth; VCO2 adds depth x ENV2 to its width setting.
TEST(OscillatorSectionPulseWidth, WidthFromSettingLfoAndEnvelope)
{
    struct Case
    {
        bool vco2;
        bool modOn;
        bool fromLfo;
        float pulseWidth;
        float depth;
        float env;
        float lfo;
        double expectedWidth;
    };
    const Case cases[] = {
        {false, false, false, 0.3f, 0.0f, 0.0f, 0.0f, 0.3},
        {true, false, false, 0.7f, 0.0f, 0.0f, 0.0f, 0.7},
        {false, true, true, 0.3f, 1.0f, 0.0f, 1.0f, 0.9},
        {true, true, true, 0.3f, 0.5f, 0.0f, -1.0f, 0.3},
        {false, true, true, 0.3f, 1.0f, 0.0f, -3.0f, 0.1}, // depth x LFO clamped to -1
        {false, true, false, 0.25f, 0.8f, 0.5f, 0.0f, 0.58},
        {true, true, false, 0.25f, 0.8f, 0.5f, 0.0f, 0.62},
        {false, true, false, 0.9f, 1.0f, 0.5f, 0.0f, 0.9}, // (0.9 + 0.5) x 1 clamped to 1
    };

    for (const auto& c : cases)
    {
        OscillatorSection osc(44100.0f);
        osc.setVco1Level(c.vco2 ? 0.5f : 0.75f);
        osc.setVco2Level(c.vco2 ? 0.75f : 0.5f);
        osc.vco1ModOn = c.modOn;
        osc.vco2ModOn = c.modOn;
        osc.vco1ModToPw = true;
        osc.vco2ModToPw = true;
        osc.vco1ModFromLfo = c.fromLfo;
        osc.vco2ModFromLfo = c.fromLfo;
        osc.vco1PwDepth = c.depth;
        osc.vco2PwDepth = c.depth;
        osc.vco1PulseWidth = c.pulseWidth;
        osc.vco2PulseWidth = c.pulseWidth;
        Inputs in;
        in.env1 = c.env;
        in.env2 = c.env;
        in.lfo = c.lfo;

        const auto out = render(osc, 45.0f, 44100, in); // 110 Hz: about 400 samples a period
        EXPECT_NEAR(fractionAbove(out, 0.0f, 64), 1.0 - c.expectedWidth, 0.006)
            << "vco2 " << c.vco2 << " lfo " << c.fromLfo << " env " << c.env;
        // Pulse width modulation leaves the pitch alone.
        EXPECT_NEAR(cents(crossingFrequency(out, 44100.0, 64), 110.0), 0.0, 0.05);
    }
}

// Level settings: 0.25 gives 0.4 ramp-like, 0.75 gives 0.4 pulse-like, 0.5 silences and stops
// the core; the sub-oscillator and noise reach 0.8 and 0.85 at the ends.
TEST(OscillatorSectionLevels, LevelAndShapeFromTheSetting)
{
    const size_t n = 44100;
    {
        OscillatorSection osc(44100.0f);
        solo(osc, Source::vco1);
        const auto ramp = render(osc, 57.0f, n);
        EXPECT_NEAR(peakAbs(ramp, 8), 0.4f, 0.01f);
        // A ramp spends about a quarter of its time beyond 3/4 of its peak.
        EXPECT_NEAR(fractionAbove(ramp, 0.3f, 8), 0.125, 0.01);

        osc.setVco1Level(0.75f);
        const auto pulse = render(osc, 57.0f, n);
        EXPECT_NEAR(peakAbs(pulse, 8), 0.4f, 0.02f);
        size_t nearPeak = 0;
        for (size_t i = 8; i < n; ++i)
            nearPeak += std::abs(pulse[i]) > 0.3f ? 1u : 0u;
        EXPECT_GT(static_cast<double>(nearPeak) / static_cast<double>(n), 0.95);
    }
    {
        OscillatorSection osc(44100.0f);
        osc.setVco1Level(0.5f);
        osc.setVco2Level(0.5f);
        const float phase1 = osc.core1.phase;
        const float phase2 = osc.core2.phase;
        for (const float x : render(osc, 60.0f, 1000))
            ASSERT_EQ(x, 0.0f);
        EXPECT_EQ(osc.core1.phase, phase1);
        EXPECT_EQ(osc.core2.phase, phase2);
    }
    {
        OscillatorSection osc(44100.0f);
        osc.setVco1Level(0.5f);
        osc.setVco2Level(0.5f);
        osc.setSubNoiseLevel(0.0f); // square sub at 0.8, gain 0.5 on a difference of twice the table
        EXPECT_NEAR(peakAbs(render(osc, 57.0f, n), 64), 0.8f * 0.999f, 0.03f);
        osc.setSubNoiseLevel(1.0f); // noise at 0.85, still with the square's gain 0.5
        EXPECT_NEAR(peakAbs(render(osc, 57.0f, n)), 0.85f * 0.5f * 0.5f, 0.01f);
    }
}

// A setting changed between two samples sounds from the next sample on.
TEST(OscillatorSectionLevels, ChangesTakeEffectAtTheNextSample)
{
    OscillatorSection osc(44100.0f);
    solo(osc, Source::vco1);
    render(osc, 60.0f, 100);
    osc.setVco1Level(0.5f);
    EXPECT_EQ(render(osc, 60.0f, 1)[0], 0.0f);
    osc.setVco1Level(0.0f);
    EXPECT_NE(render(osc, 60.0f, 1)[0], 0.0f);

    // The pitch follows a fine-tune change from the next sample: a jump of a whole octave makes
    // the phase step twice as large at once.
    osc.vco1Fine = 0.0f;
    render(osc, 60.0f, 10);
    const float before = osc.core1.phase;
    render(osc, 60.0f, 1);
    const float step = osc.core1.phase - before;
    osc.vco1Fine = 12.0f;
    const float start = osc.core1.phase;
    render(osc, 60.0f, 1);
    EXPECT_NEAR(osc.core1.phase - start, 2.0f * step, 1e-6f);
}

// The first sample after construction is -1 from each sounding core (levels 0.4 and 0.4).
TEST(OscillatorSectionLevels, FirstSampleAfterConstruction)
{
    OscillatorSection osc(44100.0f);
    osc.setNotes(60.0f);
    EXPECT_FLOAT_EQ(osc.processOscillators(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f), -0.8f);
}

// Hard sync: with VCO1 silent but syncing, VCO2's output repeats with VCO1's period, so its
// spectrum holds only harmonics of VCO1; without sync VCO2 plays its own pitch.
TEST(OscillatorSectionSync, SlavePeriodLocksToTheMaster)
{
    const double rate = 44100.0;
    const size_t n = 1 << 16;
    const double master = noteHz(57.0); // 220 Hz
    const double slave = noteHz(57.0 + 7.3);

    for (const bool sync : {true, false})
    {
        OscillatorSection osc(static_cast<float>(rate));
        osc.setVco1Level(0.5f); // silent, but steps while sync is on
        osc.setVco2Level(0.25f);
        osc.vco2Fine = 7.3f;
        osc.syncOn = sync;
        const auto out = render(osc, 57.0f, n + 1024);
        const auto mag = spectrum(out, n, 1024);

        double total = 0.0;
        double onHarmonics = 0.0;
        for (size_t bin = 1; bin < mag.size(); ++bin)
        {
            const double hz = static_cast<double>(bin) * rate / static_cast<double>(n);
            if (hz < master * 0.5) // the held part puts a large offset at DC
                continue;
            const double k = std::round(hz / master);
            const double energy = mag[bin] * mag[bin];
            total += energy;
            if (k >= 1.0 && std::abs(hz - k * master) < 8.0 * rate / static_cast<double>(n))
                onHarmonics += energy;
        }
        if (sync)
        {
            EXPECT_GT(onHarmonics / total, 0.98);
            EXPECT_LT(toDb(partialNear(mag, slave, rate, n, 2) / partialNear(mag, master, rate, n)), -60.0);
            EXPECT_NEAR(cents(crossingFrequency(out, rate, 1024), master), 0.0, 0.05);
        }
        else
        {
            EXPECT_LT(onHarmonics / total, 0.1);
            EXPECT_NEAR(cents(crossingFrequency(out, rate, 1024), slave), 0.0, 0.05);
        }
    }
}

// From VCO1's wrap until its pulse part goes high, VCO2 is held in its reset state (output -1):
// the held share of each period is VCO1's pulse width.
TEST(OscillatorSectionSync, SlaveHeldUntilMasterPulseGoesHigh)
{
    for (const float width : {0.2f, 0.5f, 0.7f})
    {
        OscillatorSection osc(44100.0f);
        osc.setVco1Level(0.5f);
        osc.setVco2Level(0.25f);
        osc.vco1PulseWidth = width;
        osc.vco2Fine = 5.0f;
        osc.syncOn = true;
        const auto out = render(osc, 45.0f, 44100);
        size_t held = 0;
        for (size_t i = 64; i < out.size(); ++i)
            held += out[i] == -0.4f ? 1u : 0u;
        EXPECT_NEAR(static_cast<double>(held) / static_cast<double>(out.size() - 64), width, 0.006);
    }
}

// The sub-oscillator of high notes is band-limited. Each table holds as many harmonics as keep
// the folded ones above a third of the sample rate: below that, nothing but the odd harmonics
// stands above -100 dB relative to the fundamental, at every rate, also at the top of a table's
// range where the highest harmonics fold (5000 Hz reads 5 harmonics: 25 kHz folds to 19.1 kHz
// at 44.1 kHz).
TEST(OscillatorSectionSub, HighNotesSubIsBandLimited)
{
    const size_t n = 1 << 16;
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const int waveform : {SubOscillator::square, SubOscillator::triangle})
            for (const double subHz : {1250.0, 2500.0, 3789.0, 5000.0, 6000.0})
            {
                OscillatorSection osc(static_cast<float>(rate));
                solo(osc, Source::sub);
                osc.setSubWaveform(waveform);
                const float note = static_cast<float>(69.0 + 12.0 * std::log2(2.0 * subHz / 440.0));
                const double f0 = noteHz(static_cast<double>(note)) * 0.5;
                const auto out = render(osc, note, n);
                const auto mag = spectrum(out, n);
                const double fundamental = partialNear(mag, f0, rate, n);
                const double binHz = rate / static_cast<double>(n);

                double worst = 0.0;
                double worstHz = 0.0;
                for (size_t bin = 12; bin < mag.size(); ++bin)
                {
                    const double hz = static_cast<double>(bin) * binHz;
                    if (hz > rate / 3.0 - 12.0 * binHz)
                        break;
                    const double k = std::round(hz / f0);
                    const bool harmonic =
                        static_cast<long>(k) % 2 == 1 && std::abs(hz - k * f0) < 12.0 * binHz;
                    if (!harmonic && mag[bin] > worst)
                    {
                        worst = mag[bin];
                        worstHz = hz;
                    }
                }
                EXPECT_LT(toDb(worst / fundamental), -100.0)
                    << "rate " << rate << " waveform " << waveform << " sub " << f0 << " Hz: partial at "
                    << worstHz;
                // Up to 2560 Hz (11 harmonics) the third harmonic is there, at the square's 1/3
                // or the triangle's 1/9.
                const double third = partialNear(mag, 3.0 * f0, rate, n) / fundamental;
                if (subHz < 3000.0)
                {
                    EXPECT_NEAR(third, waveform == SubOscillator::square ? 1.0 / 3.0 : 1.0 / 9.0, 0.005);
                }
            }
}

// A waveform change sounds exactly like a freshly built sub-oscillator at the section's current
// rate; a rate change alone keeps the tables in use and changes only the increment.
TEST(OscillatorSectionSub, WaveformChangeSoundsLikeANewSubOscillator)
{
    OscillatorSection osc(44100.0f);
    solo(osc, Source::sub);
    const float note = 64.2f;
    const float subHz =
        static_cast<float>(440.0 * std::exp((static_cast<double>(note) - 69.0) * 0.057762265) * 0.5);

    auto reference = std::make_unique<SubOscillator>(44100.0f, SubOscillator::square);
    float gain = 0.5f;
    auto expectSame = [&](const char* step)
    {
        const float level = osc.subLevel;
        for (int i = 0; i < 3000; ++i)
        {
            osc.setNotes(note);
            const float got = osc.processOscillators(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
            reference->setFrequency(subHz);
            const float expected = level * reference->tick() * gain;
            ASSERT_EQ(got, expected) << step << " sample " << i;
        }
    };

    expectSame("construction");
    osc.setSampleRate(48000.0f);
    reference->setSampleRate(48000.0f);
    expectSame("rate change, old tables");
    osc.setSubWaveform(SubOscillator::square);
    reference = std::make_unique<SubOscillator>(48000.0f, SubOscillator::square);
    expectSame("square again at 48 kHz");
    osc.setSubWaveform(SubOscillator::triangle);
    reference = std::make_unique<SubOscillator>(48000.0f, SubOscillator::triangle);
    gain = 1.5f;
    expectSame("triangle at 48 kHz");
    osc.setSampleRate(96000.0f);
    reference->setSampleRate(96000.0f);
    expectSame("rate change with the triangle");
    osc.setSubWaveform(SubOscillator::triangle);
    osc.setSampleRate(44100.0f); // the pending change is taken up at 96 kHz
    reference = std::make_unique<SubOscillator>(96000.0f, SubOscillator::triangle);
    reference->setSampleRate(44100.0f);
    expectSame("change pending across a rate change");
    osc.setSubWaveform(SubOscillator::square);
    reference = std::make_unique<SubOscillator>(44100.0f, SubOscillator::square);
    gain = 0.5f;
    expectSame("square at 44.1 kHz");
}

// The compensation gain follows the waveform changes, not the sub/noise switch.
TEST(OscillatorSectionSub, NoiseKeepsTheGainOfTheLastWaveformChange)
{
    auto noiseRms = [](OscillatorSection& osc)
    {
        const auto out = render(osc, 60.0f, 44100);
        double sum = 0.0;
        for (const float x : out)
            sum += static_cast<double>(x) * static_cast<double>(x);
        return std::sqrt(sum / static_cast<double>(out.size()));
    };
    const double uniformRms = 1.0 / std::sqrt(12.0);

    OscillatorSection osc(44100.0f);
    osc.setVco1Level(0.5f);
    osc.setVco2Level(0.5f);
    osc.setSubWaveform(SubOscillator::triangle);
    osc.setSubNoiseLevel(1.0f);
    EXPECT_NEAR(noiseRms(osc), 0.85 * 1.5 * uniformRms, 0.01);
    osc.setSubWaveform(SubOscillator::square); // while noise is selected: gain 1
    EXPECT_NEAR(noiseRms(osc), 0.85 * uniformRms, 0.01);
    osc.setSubNoiseLevel(0.0f);
    osc.setSubNoiseLevel(0.75f);
    EXPECT_NEAR(noiseRms(osc), 0.85 * 0.5 * uniformRms, 0.01);
}

// The noise is bounded to +-0.5 before its gains, centred and without strong correlation
// between neighbouring samples.
TEST(OscillatorSectionSub, NoiseIsBoundedAndUncorrelated)
{
    OscillatorSection osc(44100.0f);
    osc.setVco1Level(0.5f);
    osc.setVco2Level(0.5f);
    osc.setSubWaveform(SubOscillator::square);
    osc.setSubNoiseLevel(1.0f); // level 0.85, gain 1
    const auto out = render(osc, 60.0f, 1 << 16);
    double mean = 0.0;
    double lag1 = 0.0;
    double power = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        ASSERT_LE(std::abs(out[i]), 0.85f * 0.5f + 1e-6f);
        mean += static_cast<double>(out[i]);
        power += static_cast<double>(out[i]) * static_cast<double>(out[i]);
        if (i > 0)
            lag1 += static_cast<double>(out[i]) * static_cast<double>(out[i - 1]);
    }
    EXPECT_NEAR(mean / static_cast<double>(out.size()), 0.0, 0.01);
    EXPECT_LT(std::abs(lag1 / power), 0.05);
}

// Waveform and level changes from another thread while the audio thread renders: the output
// stays finite and within the section's range.
TEST(OscillatorSectionThreads, SettersWhileRendering)
{
    OscillatorSection osc(44100.0f);
    osc.setSubNoiseLevel(0.1f);
    std::atomic<bool> done{false};
    std::thread writer(
        [&]
        {
            for (int i = 0; !done.load(); ++i)
            {
                osc.setSubWaveform(i % 2 == 0 ? SubOscillator::square : SubOscillator::triangle);
                osc.setSubNoiseLevel(i % 3 == 0 ? 0.9f : 0.1f);
                osc.setVco1Level(static_cast<float>(i % 11) / 10.0f);
                osc.vco2PulseWidth = static_cast<float>(i % 7) / 6.0f;
                osc.syncOn = i % 5 == 0;
            }
        });
    float peak = 0.0f;
    for (int i = 0; i < 200000; ++i)
    {
        osc.setNotes(static_cast<float>(i % 128));
        const float x = osc.processOscillators(0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_TRUE(std::isfinite(x));
        peak = std::max(peak, std::abs(x));
    }
    done = true;
    writer.join();
    EXPECT_LT(peak, 0.8f * 2.0f + 0.85f * 1.5f * 1.5f);
}

// A rate that is zero, negative, not finite or tiny never divides by zero, never reads outside
// a table and never hangs: the output stays finite and bounded.
TEST(OscillatorSectionRates, BadSampleRatesAreGuarded)
{
    const float bad[] = {0.0f, -44100.0f, std::nanf(""), INFINITY, 1e-20f, 1.0f, 30.0f};
    for (const float rate : bad)
    {
        OscillatorSection osc(rate);
        EXPECT_TRUE(std::isfinite(osc.sampleRate.load()) &&
                    osc.sampleRate >= OscillatorSection::lowestSampleRate);

        OscillatorSection later(48000.0f);
        later.setSampleRate(rate);
        if (!(rate > 0.0f) || !std::isfinite(rate))
        {
            EXPECT_EQ(later.sampleRate.load(), 48000.0f);
        }

        for (OscillatorSection* section : {&osc, &later})
            for (const float level : {0.0f, 0.25f, 1.0f})
                for (const int waveform : {SubOscillator::square, SubOscillator::triangle})
                {
                    section->setSubNoiseLevel(level);
                    section->setSubWaveform(waveform);
                    section->syncOn = waveform == SubOscillator::triangle;
                    for (const float note : {0.0f, 69.0f, 127.0f})
                        for (const float x : render(*section, note, 200))
                            ASSERT_TRUE(std::isfinite(x) && std::abs(x) < 4.0f) << "rate " << rate;
                }
    }
}

// A NaN note or modulation input cannot hang the oscillators or poison their state.
TEST(OscillatorSectionRates, NaNInputsStayFinite)
{
    OscillatorSection osc(44100.0f);
    osc.setSubNoiseLevel(0.25f);
    osc.setNotes(std::nanf(""));
    const float x = osc.processOscillators(0.0f, 0.0f, 0.0f, 0.0f, std::nanf(""), std::nanf(""));
    EXPECT_TRUE(std::isfinite(x));
    for (const float y : render(osc, 60.0f, 1000))
        ASSERT_TRUE(std::isfinite(y));
}
