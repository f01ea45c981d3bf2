// Every parameter automated across its range from the host while notes, pitch bend, controllers and
// aftertouch play: the output stays finite, and while the limiter is on no louder than it allows.

#include "BuiltPluginTest.h"
#include "PluginParameterTable.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
// The limiter's linear threshold (-0.5 dB), and the most its envelope lets a peak pass above it (the
// attack covers 99 % of a step in the look-ahead time).
constexpr double limiterThreshold = 0.9440609;
constexpr double limiterOvershoot = 1.0103;

double volumeGain(double setting)
{
    return std::pow(10.0, (std::sqrt(setting) * 40.0 - 40.0) * 0.05);
}

// Plays a stream of random MIDI and host automation through a plug-in block by block, and checks
// each block's output.
class AutomationSweep
{
public:
    AutomationSweep(juce::AudioPluginInstance& pluginToPlay, double sampleRate, int samplesPerBlock)
        : own(ownParameters(pluginToPlay)), blockSize(samplesPerBlock),
          renderer(pluginToPlay, sampleRate, samplesPerBlock)
    {
        for (const auto& row : parameterTable)
            values.push_back(row.normalisedDefault);
    }

    bool ready() const { return own.size() == static_cast<size_t>(numOwnParameters); }

    void set(int index, float value)
    {
        own[static_cast<size_t>(index)]->setValueNotifyingHost(value);
        const bool limiterWasOn = values[limiterIndex] > 0.0f;
        values[static_cast<size_t>(index)] = value;
        if (index == limiterIndex && (value <= 0.0f || !limiterWasOn))
            blocksWithLimiter = 0;
        if (index == volumeIndex)
        {
            volumeCeiling = std::max(volumeCeiling, volumeGain(static_cast<double>(value)));
            blocksSinceVolumeChange = 0;
        }
    }

    void set(const char* id, float value) { set(parameterIndex(id), value); }

    void render(int blocks, const std::string& what)
    {
        for (int b = 0; b < blocks; ++b)
            renderBlock(what);
    }

    // results
    std::string firstFault;
    double loudestAgainstLimit = 0.0; // the largest peak over the limiter's allowance seen
    double loudestPeak = 0.0;
    int blocksChecked = 0;
    int blocksAgainstLimit = 0;

private:
    static constexpr int limiterIndex = parameterIndex("out_limiter");
    static constexpr int volumeIndex = parameterIndex("out_vol");
    // The volume glides to a new setting over a few blocks (17 at 44.1 kHz, 19 at 48 kHz), and
    // starts again from where it is when the setting changes before it arrives.
    static constexpr int volumeGlideBlocks = 24;

    juce::MidiBuffer nextEvents()
    {
        juce::MidiBuffer events;
        const auto position = [this]
        { return static_cast<int>(random() % static_cast<unsigned>(blockSize)); };
        const auto chance = [this](int percent) { return static_cast<int>(random() % 100) < percent; };
        const auto anyOf = [this](std::initializer_list<int> choices)
        { return *(choices.begin() + random() % choices.size()); };

        if (chance(35))
        {
            const int note = chance(10) ? anyOf({0, 127}) : static_cast<int>(24 + random() % 84);
            const int velocity = static_cast<int>(random() % 128);
            events.addEvent(juce::MidiMessage::noteOn(1, note, static_cast<juce::uint8>(velocity)),
                            position());
            if (velocity > 0)
                held.push_back(note);
        }
        if (!held.empty() && (held.size() > 3 || chance(20)))
        {
            const auto it = held.begin() + static_cast<long>(random() % held.size());
            events.addEvent(juce::MidiMessage::noteOff(1, *it), position());
            held.erase(it);
        }
        if (chance(30))
            events.addEvent(juce::MidiMessage::pitchWheel(1, chance(30) ? anyOf({0, 8192, 16383})
                                                                        : static_cast<int>(random() % 16384)),
                            position());
        if (chance(30))
            events.addEvent(juce::MidiMessage::controllerEvent(1, anyOf({0, 1, 2, 7, 64, 74, 120, 123, 127}),
                                                               static_cast<int>(random() % 128)),
                            position());
        if (chance(30))
            events.addEvent(juce::MidiMessage::aftertouchChange(1, static_cast<int>(random() % 128),
                                                                static_cast<int>(random() % 128)),
                            position());
        if (chance(10))
            events.addEvent(juce::MidiMessage::channelPressureChange(1, static_cast<int>(random() % 128)),
                            position());
        return events;
    }

    void renderBlock(const std::string& what)
    {
        // Until the volume has stayed put for a whole glide, its gain lies between the gains of the
        // settings since it last arrived.
        if (blocksSinceVolumeChange++ >= volumeGlideBlocks)
            volumeCeiling = volumeGain(static_cast<double>(values[volumeIndex]));

        const auto result = renderer.render(nextEvents(), blockSize);
        ++blocksChecked;
        if (!allFinite(result.audio))
        {
            fault("non-finite output", what);
            return;
        }

        double peak = 0.0;
        for (int channel = 0; channel < result.audio.getNumChannels(); ++channel)
            peak = std::max(peak, static_cast<double>(result.audio.getMagnitude(channel, 0, blockSize)));
        loudestPeak = std::max(loudestPeak, peak);

        // Right after the limiter is switched on its look-ahead line still holds what it held when it
        // was switched off; from the second block on everything leaving it has passed its envelope.
        if (values[limiterIndex] > 0.0f && blocksWithLimiter++ >= 2)
        {
            const double ratio = peak / (limiterThreshold * volumeCeiling);
            loudestAgainstLimit = std::max(loudestAgainstLimit, ratio);
            ++blocksAgainstLimit;
            if (ratio > limiterOvershoot)
                fault("peak " + std::to_string(peak) + " is " + std::to_string(ratio) + " times the limit",
                      what);
        }
    }

    void fault(const std::string& message, const std::string& what)
    {
        if (firstFault.empty())
            firstFault = message + " in block " + std::to_string(blocksChecked) + " (" + what + ")";
    }

    // settings
    std::vector<juce::AudioProcessorParameter*> own;
    int blockSize;

    // state
    OfflineRenderer renderer;
    std::vector<float> values;               // the normalised value last set for each parameter
    double volumeCeiling = volumeGain(0.91); // the default setting
    int blocksSinceVolumeChange = 0;
    int blocksWithLimiter = 0;
    std::vector<int> held;
    std::mt19937 random{20240611};
};

// A patch with every part of the sound path running: both oscillators, the sub-oscillator, filter
// modulation, both modulation slots, drive and delay.
void setBusyPatch(AutomationSweep& sweep)
{
    const std::pair<const char*, float> busy[] = {
        {"vcf_vco2", 0.8f},        {"vcf_sub", 0.2f},
        {"vco1_modDep", 0.3f},     {"vco2_modDep", 0.8f},
        {"vco2_modSource", 1.0f},  {"vcf_cf", 0.6f},
        {"vcf_reso", 0.6f},        {"vcf_mod", 0.8f},
        {"delay_onoff", 1.0f},     {"delay_fb", 0.7f},
        {"out_drive", 0.4f},       {"midiMod_source1", 0.4f},
        {"midiMod_target1", 0.5f}, {"midiMod_dep1", 0.8f},
        {"midiMod_source2", 0.6f}, {"midiMod_target2", 4.0f / 6.0f},
        {"midiMod_dep2", 0.3f},    {"cc1_menu", 1.0f / 127.0f},
        {"env1_dec", 0.3f},        {"env2_dec", 0.3f},
    };
    for (const auto& [id, value] : busy)
        sweep.set(id, value);
}

class PluginAutomationSweepTest : public BuiltPluginTest
{
};

TEST_P(PluginAutomationSweepTest, EveryParameterAcrossItsRangeKeepsTheOutputFiniteAndLimited)
{
    // The formats run at different rates and block sizes, so the sweep covers both settings.
    const double rate = GetParam().isVst3 ? 44100.0 : 48000.0;
    const int blockSize = GetParam().isVst3 ? 512 : 600;
    auto instance = load(rate, blockSize);
    ASSERT_NE(instance.instance, nullptr);
    AutomationSweep sweep(*instance.instance, rate, blockSize);
    ASSERT_TRUE(sweep.ready());

    setBusyPatch(sweep);
    sweep.render(8, "busy patch");

    // Each parameter in turn over its range (both ends, the centre and values between whole numbers
    // for the wide ranges), then back to where it was.
    for (int index = 0; index < numOwnParameters; ++index)
    {
        const auto& row = parameterTable[static_cast<size_t>(index)];
        for (const float value : {0.0f, 0.37f, 1.0f, 0.5f, 0.71f, 0.25f, 0.0f})
        {
            sweep.set(index, value);
            sweep.render(2, std::string(row.id) + " at " + std::to_string(value));
        }
        sweep.set(index, row.normalisedDefault);
    }

    // Random combinations, with the ends of the ranges drawn often; the limiter stays on.
    std::mt19937 random(77);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int limiterIndex = parameterIndex("out_limiter");
    for (int step = 0; step < 500; ++step)
    {
        std::string what = "random step " + std::to_string(step) + ":";
        for (int change = 0; change < 6; ++change)
        {
            const int index = static_cast<int>(random() % numOwnParameters);
            if (index == limiterIndex)
                continue;
            const float draw = unit(random);
            const float value = draw < 0.25f ? 0.0f : draw > 0.75f ? 1.0f : unit(random);
            sweep.set(index, value);
            what += std::string(" ") + parameterTable[static_cast<size_t>(index)].id + "=" +
                    std::to_string(value);
        }
        sweep.render(2, what);
    }

    // As loud as the patch gets, with the cutoff moving: the limiter has to work.
    const std::pair<const char*, float> loud[] = {
        {"vcf_vco1", 1.0f},    {"vcf_vco2", 1.0f},     {"vcf_sub", 0.0f},      {"vcf_reso", 1.0f},
        {"env1_atk", 0.0f},    {"env1_sus", 1.0f},     {"env1_velo", 0.0f},    {"out_drive", 1.0f},
        {"out_vol", 1.0f},     {"delay_onoff", 1.0f},  {"delay_fb", 1.0f},     {"delay_mix", 1.0f},
        {"vcf_mod", 0.5f},     {"midiMod_dep1", 0.5f}, {"midiMod_dep2", 0.5f}, {"out_pan", 0.5f},
        {"out_limiter", 1.0f},
    };
    for (const auto& [id, value] : loud)
        sweep.set(id, value);
    for (const float cutoff : {1.0f, 0.8f, 0.6f, 0.4f, 0.9f, 0.7f, 1.0f})
    {
        sweep.set("vcf_cf", cutoff);
        sweep.render(6, "loud patch, cutoff " + std::to_string(cutoff));
    }

    RecordProperty("blocks", sweep.blocksChecked);
    RecordProperty("loudestPeak", std::to_string(sweep.loudestPeak));
    RecordProperty("loudestAgainstLimit", std::to_string(sweep.loudestAgainstLimit));
    EXPECT_TRUE(sweep.firstFault.empty()) << sweep.firstFault;
    EXPECT_GT(sweep.blocksAgainstLimit, sweep.blocksChecked / 2);
    // The loud patch reached the limit, so the bound above was put to the test.
    EXPECT_GT(sweep.loudestAgainstLimit, 0.95);
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginAutomationSweepTest, ::testing::ValuesIn(builtPlugins()),
                         builtPluginName);
} // namespace
