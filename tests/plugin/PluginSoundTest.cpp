// What a host hears from each built plug-in: pitch, the default sound, the limiter's delay, and
// every parameter automated while notes play.

#include "BuiltPluginTest.h"
#include "PluginParameterTable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// The limiter's linear threshold (-0.5 dB) and the most its envelope lets a peak pass above it: the
// attack covers 99 % of a step in the look-ahead time.
constexpr double limiterThreshold = 0.9440609;
constexpr double limiterOvershoot = 1.0103;

// Master gain at a normalised volume setting (-40 dB .. 0 dB over the square root of the setting).
double volumeGain(double setting)
{
    return std::pow(10.0, (std::sqrt(setting) * 40.0 - 40.0) * 0.05);
}

juce::MidiBuffer noteAt(int note, int position, int velocity = 100)
{
    juce::MidiBuffer events;
    events.addEvent(juce::MidiMessage::noteOn(1, note, static_cast<juce::uint8>(velocity)), position);
    return events;
}

float peakOf(const juce::AudioBuffer<float>& audio, int start, int length)
{
    float peak = 0.0f;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        peak = std::max(peak, audio.getMagnitude(channel, start, length));
    return peak;
}

// Frequency of a periodic signal from its rising zero crossings: each crossing time is interpolated
// between the two samples around it, and a straight line fitted through the crossing times over
// their count gives the period. A crossing counts only after the signal has been well below zero,
// so ripple near zero does not add crossings.
double measuredFrequency(const float* samples, int count, double sampleRate)
{
    double mean = 0.0;
    float peak = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        mean += static_cast<double>(samples[i]);
        peak = std::max(peak, std::abs(samples[i]));
    }
    mean /= count;

    std::vector<double> crossings;
    bool armed = false;
    for (int i = 1; i < count; ++i)
    {
        const double previous = static_cast<double>(samples[i - 1]) - mean;
        const double current = static_cast<double>(samples[i]) - mean;
        if (previous < -0.5 * static_cast<double>(peak))
            armed = true;
        if (armed && previous < 0.0 && current >= 0.0)
        {
            crossings.push_back(i - 1 + previous / (previous - current));
            armed = false;
        }
    }
    if (crossings.size() < 3)
        return 0.0;

    const double n = static_cast<double>(crossings.size());
    double sumK = 0.0, sumT = 0.0, sumKK = 0.0, sumKT = 0.0;
    for (size_t k = 0; k < crossings.size(); ++k)
    {
        const double kk = static_cast<double>(k);
        sumK += kk;
        sumT += crossings[k];
        sumKK += kk * kk;
        sumKT += kk * crossings[k];
    }
    const double period = (n * sumKT - sumK * sumT) / (n * sumKK - sumK * sumK);
    return sampleRate / period;
}

double centsBetween(double frequency, double reference)
{
    return 1200.0 * std::log2(frequency / reference);
}

// Pitch ---------------------------------------------------------------------------------------------

struct PitchCase
{
    BuiltPlugin plugin;
    double sampleRate;
    int note;
    double expectedHz;
};

std::ostream& operator<<(std::ostream& stream, const PitchCase& c)
{
    return stream << c.plugin << ", note " << c.note << " at " << c.sampleRate << " Hz";
}

std::vector<PitchCase> pitchCases()
{
    std::vector<PitchCase> cases;
    for (const auto& plugin : builtPlugins())
    {
        for (const double rate : {44100.0, 48000.0, 96000.0})
            cases.push_back({plugin, rate, 69, 440.0});
        cases.push_back({plugin, 44100.0, 57, 220.0});
        cases.push_back({plugin, 48000.0, 81, 880.0});
        cases.push_back({plugin, 44100.0, 60, 440.0 * std::pow(2.0, -9.0 / 12.0)});
    }
    return cases;
}

std::string pitchCaseName(const ::testing::TestParamInfo<PitchCase>& info)
{
    const auto& c = info.param;
    return std::string(c.plugin.label) + "_note" + std::to_string(c.note) + "_" +
           std::to_string(static_cast<int>(c.sampleRate)) + "Hz";
}

class PluginPitchTest : public ::testing::TestWithParam<PitchCase>
{
};

// The default sound is one pulse-like oscillator through the open filter, whose rising edge gives one
// clean zero crossing per period.
TEST_P(PluginPitchTest, NoteSoundsAtItsPitch)
{
    const auto& c = GetParam();
    PluginLoader loader;
    auto loaded = loader.load(juce::File(c.plugin.path), c.sampleRate, 512);
    ASSERT_NE(loaded.instance, nullptr) << loaded.error;

    const int settle = static_cast<int>(0.25 * c.sampleRate);
    const int measured = static_cast<int>(c.sampleRate);
    const auto result = renderMidi(*loaded.instance, noteAt(c.note, 0), settle + measured, c.sampleRate, 512);
    ASSERT_TRUE(allFinite(result.audio));

    const double frequency =
        measuredFrequency(result.audio.getReadPointer(0, settle), measured, c.sampleRate);
    const double cents = centsBetween(frequency, c.expectedHz);
    RecordProperty("measuredHz", std::to_string(frequency));
    RecordProperty("errorCents", std::to_string(cents));
    EXPECT_NEAR(cents, 0.0, 0.01) << frequency << " Hz";
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginPitchTest, ::testing::ValuesIn(pitchCases()), pitchCaseName);

// Default sound -------------------------------------------------------------------------------------

class PluginSoundTest : public BuiltPluginTest
{
};

TEST_P(PluginSoundTest, DefaultNoteSoundsAtItsLevelInTheCentreAndDiesAway)
{
    constexpr double rate = 44100.0;
    constexpr int quiet = 8192;
    constexpr int held = 44100;
    constexpr int released = 44100;
    auto events = noteAt(60, quiet);
    events.addEvent(juce::MidiMessage::noteOff(1, 60), quiet + held);
    const auto result = renderMidi(plugin(), events, quiet + held + released, rate, 512);
    const auto& audio = result.audio;
    ASSERT_TRUE(allFinite(audio));
    ASSERT_EQ(audio.getNumChannels(), 2);

    // Nothing sounds before the note, not even the oscillators running underneath.
    EXPECT_EQ(peakOf(audio, 0, quiet), 0.0f);

    // The dry signal reaches both sides at half its level at the centre pan: the channels are equal.
    for (int i = 0; i < audio.getNumSamples(); ++i)
        ASSERT_EQ(audio.getSample(0, i), audio.getSample(1, i)) << "sample " << i;

    // Sustain: the oscillator's level 0.8, sustain 0.9, half to each side, master gain 0.80887 (the
    // default 0.91); the pulse-like wave's RMS is close to its peak.
    const double expected = 0.8 * 0.9 * 0.5 * volumeGain(0.91f);
    const int sustainStart = quiet + held / 2;
    const double rms = audio.getRMSLevel(0, sustainStart, held / 2);
    const double peak = peakOf(audio, sustainStart, held / 2);
    RecordProperty("sustainRms", std::to_string(rms));
    RecordProperty("sustainPeak", std::to_string(peak));
    EXPECT_NEAR(rms, expected, 0.1 * expected);
    EXPECT_GT(peak, rms);
    EXPECT_LT(peak, 1.2 * expected);

    // The release has the decay time (0.37 s at the default): a second later the note is gone.
    const double tail = peakOf(audio, quiet + held + released - 4410, 4410);
    RecordProperty("tailPeak", std::to_string(tail));
    EXPECT_LT(tail, 0.001 * expected);
}

TEST_P(PluginSoundTest, MasterVolumeScalesTheOutput)
{
    auto louder = load();
    ASSERT_NE(louder.instance, nullptr);
    setParameter(*louder.instance, "out_vol", 1.0f);

    constexpr int length = 32768;
    const auto normal = renderMidi(plugin(), noteAt(64, 0), length);
    const auto full = renderMidi(*louder.instance, noteAt(64, 0), length);

    // After the volume ramp (a few blocks) the ratio is the gain of the default setting.
    const int start = length / 2;
    double cross = 0.0, power = 0.0;
    for (int i = start; i < length; ++i)
    {
        cross += static_cast<double>(normal.audio.getSample(0, i)) *
                 static_cast<double>(full.audio.getSample(0, i));
        power +=
            static_cast<double>(full.audio.getSample(0, i)) * static_cast<double>(full.audio.getSample(0, i));
    }
    ASSERT_GT(power, 0.0);
    EXPECT_NEAR(cross / power, volumeGain(0.91f), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginSoundTest, ::testing::ValuesIn(builtPlugins()), builtPluginName);

// Limiter delay -------------------------------------------------------------------------------------

struct LimiterCase
{
    BuiltPlugin plugin;
    double sampleRate;
};

std::ostream& operator<<(std::ostream& stream, const LimiterCase& c)
{
    return stream << c.plugin << " at " << c.sampleRate << " Hz";
}

std::vector<LimiterCase> limiterCases()
{
    std::vector<LimiterCase> cases;
    for (const auto& plugin : builtPlugins())
        for (const double rate : {44100.0, 48000.0})
            cases.push_back({plugin, rate});
    return cases;
}

std::string limiterCaseName(const ::testing::TestParamInfo<LimiterCase>& info)
{
    return std::string(info.param.plugin.label) + "_" +
           std::to_string(static_cast<int>(info.param.sampleRate)) + "Hz";
}

class PluginLimiterTest : public ::testing::TestWithParam<LimiterCase>
{
};

// The limiter is built when the plug-in is created, before the host gives a rate, so its look-ahead
// is 10 ms at 44100 Hz at every playback rate.
TEST_P(PluginLimiterTest, LimiterDelaysQuietSoundBy441SamplesAtAboutUnityGain)
{
    constexpr int expectedDelay = 441;
    const auto& c = GetParam();
    PluginLoader loader;
    auto limited = loader.load(juce::File(c.plugin.path), c.sampleRate, 512);
    auto unlimited = loader.load(juce::File(c.plugin.path), c.sampleRate, 512);
    ASSERT_NE(limited.instance, nullptr) << limited.error;
    ASSERT_NE(unlimited.instance, nullptr) << unlimited.error;
    setParameter(*unlimited.instance, "out_limiter", 0.0f);

    // Silence first lets the limiter's envelope settle at its threshold (500 ms release), so a
    // signal below the threshold passes at unity gain.
    const int preRoll = 512 * static_cast<int>(1.5 * c.sampleRate / 512);
    const int noteLength = 16384;
    const int total = preRoll + noteLength + 2048;
    const auto a = renderMidi(*limited.instance, noteAt(57, preRoll), total, c.sampleRate, 512);
    const auto b = renderMidi(*unlimited.instance, noteAt(57, preRoll), total, c.sampleRate, 512);
    ASSERT_TRUE(allFinite(a.audio));
    ASSERT_TRUE(allFinite(b.audio));
    ASSERT_LT(peakOf(b.audio, 0, total), limiterThreshold * volumeGain(0.91f));

    // The lag at which the limited output best matches the unlimited one, and the gain there.
    const float* lim = a.audio.getReadPointer(0);
    const float* ref = b.audio.getReadPointer(0);
    int bestLag = -1;
    double bestError = 0.0;
    for (int lag = 0; lag <= 2048; ++lag)
    {
        double error = 0.0;
        for (int i = preRoll; i < preRoll + noteLength; ++i)
        {
            const double d = static_cast<double>(lim[i + lag]) - static_cast<double>(ref[i]);
            error += d * d;
        }
        if (bestLag < 0 || error < bestError)
        {
            bestLag = lag;
            bestError = error;
        }
    }
    EXPECT_EQ(bestLag, expectedDelay);

    double cross = 0.0, power = 0.0, worst = 0.0;
    for (int i = preRoll - 1024; i < preRoll + noteLength; ++i)
    {
        const double x = static_cast<double>(ref[i]);
        const double y = static_cast<double>(lim[i + expectedDelay]);
        cross += x * y;
        power += x * x;
        worst = std::max(worst, std::abs(y - x));
    }
    ASSERT_GT(power, 0.0);
    RecordProperty("gain", std::to_string(cross / power));
    RecordProperty("worstDifference", std::to_string(worst));
    // The envelope's single-precision step stops moving a little above the threshold, where a step
    // rounds to nothing: the settled gain is 0.99985, not exactly 1.
    EXPECT_NEAR(cross / power, 1.0, 3e-4);
    EXPECT_LT(worst, 1e-4);
    // Nothing arrives before the delay.
    EXPECT_EQ(peakOf(a.audio, 0, preRoll + expectedDelay), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginLimiterTest, ::testing::ValuesIn(limiterCases()),
                         limiterCaseName);
} // namespace
