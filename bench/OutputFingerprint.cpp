// Prints a fingerprint (FNV-1a over the sample bits) of the output of a few patches played
// with notes, bend, controllers and aftertouch, at several block sizes. Any change to the
// rendering code that is meant to be a pure speed-up must leave every line unchanged.
// With --extended it also prints the fingerprints of patches that reach the remaining signal
// paths and of a render whose parameters move between blocks (automation). With --random N it
// prints instead those of N renders of random patches, rates, block sizes and automation
// (the same N renders on every run).
#include "core/TarvikAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Patch = std::vector<std::pair<const char*, float>>; // normalised values

int indexOf(TarvikAudioProcessor& processor, const char* id)
{
    const int index = processor.paramIds.indexOf(id);
    if (index < 0)
    {
        std::fprintf(stderr, "unknown parameter %s\n", id);
        std::exit(1);
    }
    return index;
}

// Parameters that the automated render moves between blocks, each along its own pattern.
constexpr const char* automatedIds[] = {
    "vcf_cf",    "vcf_reso",    "vcf_lphp",    "vco1_pw",      "vcf_vco2", "lfo_rate",      "out_vol",
    "out_pan",   "transp",      "vco1_fine",   "vcf_sub",      "vcf_mod",  "cmode_filtTrk", "env1_atk",
    "env2_sus",  "porta_onoff", "env1_velo",   "vcf_bpSwitch", "osc_sync", "delay_onoff",   "delay_time",
    "out_drive", "vco2_modDep", "vco1_modDep", "out_limiter"};

void automate(TarvikAudioProcessor& processor, int block)
{
    int k = 0;
    for (const char* id : automatedIds)
    {
        ++k;
        // Each parameter changes on its own period and only on some blocks, so that both
        // changed and unchanged settings follow each other in many orders.
        const int period = 3 + k % 7;
        if (block % period != 0)
            continue;
        const float value = static_cast<float>((block * (2 * k + 1) + 7 * k) % 101) / 100.0f;
        processor.setParameterByIndex(indexOf(processor, id), value);
    }
}

std::uint64_t renderFingerprint(const Patch& patch, int blockSize, double sampleRate, bool automated = false)
{
    TarvikAudioProcessor processor;
    processor.setPlayConfigDetails(0, 2, sampleRate, blockSize);
    processor.prepareToPlay(sampleRate, blockSize);
    for (const auto& [id, value] : patch)
        processor.setParameterByIndex(indexOf(processor, id), value);

    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    std::uint64_t hash = 1469598103934665603ull;
    const int blocks = static_cast<int>(sampleRate * 8.0) / blockSize;
    for (int b = 0; b < blocks; ++b)
    {
        midi.clear();
        const int note = 40 + (b / 40) % 30;
        if (b % 40 == 0)
        {
            midi.addEvent(juce::MidiMessage::noteOn(1, note, static_cast<juce::uint8>(30 + b % 97)), 0);
            midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, b % 128), 0);
        }
        if (b % 40 == 25)
            midi.addEvent(juce::MidiMessage::noteOff(1, note), 0);
        if (b % 13 == 0)
            midi.addEvent(juce::MidiMessage::pitchWheel(1, (b * 517) % 16384), 0);
        if (b % 17 == 0)
            midi.addEvent(juce::MidiMessage::aftertouchChange(1, 60, b % 128), 0);
        if (automated)
            automate(processor, b);
        processor.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                std::uint32_t bits;
                const float sample = buffer.getSample(c, i);
                std::memcpy(&bits, &sample, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
    }
    return hash;
}
// A random patch (every parameter), rate and block size, played with notes, bend, controllers,
// aftertouch and random parameter changes between blocks; seeded, so the same on every run.
std::uint64_t renderRandom(unsigned seed, float& peak)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const double rates[] = {22050.0, 44100.0, 48000.0, 96000.0};
    const double sampleRate = rates[rng() % 4];
    const int blockSize = 1 + static_cast<int>(rng() % 1500);

    TarvikAudioProcessor processor;
    processor.setPlayConfigDetails(0, 2, sampleRate, blockSize);
    processor.prepareToPlay(sampleRate, blockSize);
    const int numParameters = processor.paramIds.size();
    for (int i = 0; i < numParameters; ++i)
        processor.setParameterByIndex(i, unit(rng));

    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    std::uint64_t hash = 1469598103934665603ull;
    const int blocks = static_cast<int>(sampleRate * 3.0) / blockSize + 1;
    int held = -1;
    for (int b = 0; b < blocks; ++b)
    {
        midi.clear();
        const int position = static_cast<int>(rng() % static_cast<unsigned>(blockSize));
        if (unit(rng) < 0.05f + 20.0f / static_cast<float>(blocks))
        {
            if (held >= 0 && unit(rng) < 0.5f)
            {
                midi.addEvent(juce::MidiMessage::noteOff(1, held), position);
                held = -1;
            }
            else
            {
                held = 30 + static_cast<int>(rng() % 60);
                midi.addEvent(juce::MidiMessage::noteOn(1, held, static_cast<juce::uint8>(1 + rng() % 127)),
                              position);
            }
        }
        if (unit(rng) < 0.05f)
            midi.addEvent(juce::MidiMessage::pitchWheel(1, static_cast<int>(rng() % 16384)), position);
        if (unit(rng) < 0.05f)
            midi.addEvent(juce::MidiMessage::controllerEvent(1, static_cast<int>(rng() % 8),
                                                             static_cast<int>(rng() % 128)),
                          position);
        if (unit(rng) < 0.05f)
            midi.addEvent(juce::MidiMessage::aftertouchChange(1, 60, static_cast<int>(rng() % 128)),
                          position);
        if (unit(rng) < 0.2f)
            processor.setParameterByIndex(static_cast<int>(rng() % static_cast<unsigned>(numParameters)),
                                          unit(rng));

        processor.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                std::uint32_t bits;
                const float sample = buffer.getSample(c, i);
                std::memcpy(&bits, &sample, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
                peak = std::max(peak, std::abs(sample));
            }
    }
    return hash;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--random") == 0)
    {
        const std::string home =
            juce::File::createTempFile("tarvik-fingerprint").getFullPathName().toStdString();
        juce::File(home).createDirectory();
        setenv("HOME", home.c_str(), 1);
        const int count = std::atoi(argv[2]);
        for (int k = 0; k < count; ++k)
        {
            float peak = 0.0f;
            const auto hash = renderRandom(static_cast<unsigned>(k), peak);
            std::printf("random %4d  %016llx  peak %.4f\n", k, static_cast<unsigned long long>(hash),
                        static_cast<double>(peak));
        }
        juce::File(home).deleteRecursively();
        return 0;
    }

    const bool extended = argc > 1 && std::strcmp(argv[1], "--extended") == 0;
    const std::string home = juce::File::createTempFile("tarvik-fingerprint").getFullPathName().toStdString();
    juce::File(home).createDirectory();
    setenv("HOME", home.c_str(), 1);

    const std::pair<const char*, Patch> patches[] = {
        {"default", {}},
        {"busy", {{"delay_onoff", 1.0f},     {"delay_mod", 0.4f},      {"delay_fb", 0.6f},
                  {"delay_lp", 0.6f},        {"delay_hp", 0.2f},       {"out_drive", 0.5f},
                  {"vcf_sub", 0.2f},         {"vco1_modDep", 0.3f},    {"vco1_modSource", 1.0f},
                  {"vco2_modDep", 0.8f},     {"vco2_modSource", 1.0f}, {"vcf_mod", 0.8f},
                  {"vcf_modSource", 1.0f},   {"lfo_rate", 0.6f},       {"midiMod_source1", 0.2f},
                  {"midiMod_target1", 0.5f}, {"midiMod_dep1", 0.8f},   {"midiMod_source2", 0.4f},
                  {"midiMod_target2", 1.0f}, {"midiMod_dep2", 0.7f},   {"porta_onoff", 1.0f},
                  {"porta_time", 0.3f},      {"osc_sync", 1.0f},       {"vcf_reso", 0.8f},
                  {"env1_velo", 1.0f},       {"env2_velo", 1.0f},      {"cmode_filtTrk", 0.7f},
                  {"out_pan", 0.3f},         {"delay_pan", 0.8f}}},
        {"envelope-mod",
         {{"vcf_mod", 0.1f},
          {"env2_velo", 1.0f},
          {"vco2_modDep", 0.2f},
          {"vcf_sub", 0.9f},
          {"vcf_bpSwitch", 1.0f},
          {"cmode_reTrig", 1.0f},
          {"midiMod_source1", 0.4f},
          {"midiMod_target1", 2.0f / 6.0f},
          {"midiMod_dep1", 0.1f},
          {"subosc_waveform", 0.0f},
          {"delay_sync", 1.0f},
          {"delay_onoff", 1.0f},
          {"delay_time", 0.1f}}},
    };

    for (const double rate : {44100.0, 96000.0})
        for (const int blockSize : {64, 512, 1000})
            for (const auto& [name, patch] : patches)
                std::printf("%-13s %6.0f Hz block %4d  %016llx\n", name, rate, blockSize,
                            static_cast<unsigned long long>(renderFingerprint(patch, blockSize, rate)));

    if (extended)
    {
        const std::pair<const char*, Patch> morePatches[] = {
            {"pw-env",
             {{"vco1_modDep", 0.8f},
              {"vco1_modSource", 0.0f},
              {"vco2_modDep", 0.9f},
              {"vco2_modSource", 0.0f},
              {"vcf_vco1", 0.9f},
              {"vcf_lphp", 0.5f},
              {"vcf_reso", 1.0f},
              {"vcf_cf", 0.3f},
              {"vcf_mod", 0.7f},
              {"subosc_waveform", 0.0f},
              {"vcf_sub", 0.1f},
              {"env1_atk", 0.2f},
              {"env1_dec", 0.2f},
              {"env1_sus", 0.3f},
              {"vco1_coarse", 0.7f},
              {"vco2_fine", 0.6f},
              {"transp", 0.75f}}},
            {"lfo-pitch",
             {{"vco1_modDep", 0.1f},
              {"vco1_modSource", 1.0f},
              {"vco2_modDep", 0.0f},
              {"vco2_modSource", 1.0f},
              {"vcf_mod", 0.2f},
              {"vcf_modSource", 1.0f},
              {"lfo_rate", 0.9f},
              {"cmode_lfoReset", 1.0f},
              {"lfo_phase", 0.6f},
              {"osc_sync", 1.0f},
              {"vcf_vco1", 0.5f},
              {"delay_onoff", 1.0f},
              {"delay_lp", 0.3f},
              {"delay_modSource", 1.0f},
              {"delay_mod", 0.7f},
              {"out_limiter", 0.0f},
              {"out_drive", 0.9f},
              {"notepriority", 0.5f},
              {"midiMod_source1", 0.4f},
              {"midiMod_target1", 1.0f / 6.0f},
              {"midiMod_dep1", 0.9f},
              {"midiMod_source2", 0.6f},
              {"midiMod_target2", 4.0f / 6.0f},
              {"midiMod_dep2", 0.2f},
              {"cc1_menu", 1.0f / 127.0f}}},
            {"pan-vca",
             {{"midiMod_source1", 0.2f},
              {"midiMod_target1", 5.0f / 6.0f},
              {"midiMod_dep1", 0.1f},
              {"midiMod_source2", 0.0f + 0.2f},
              {"midiMod_target2", 4.0f / 6.0f},
              {"midiMod_dep2", 0.95f},
              {"vcf_vco1", 0.0f},
              {"vcf_vco2", 1.0f},
              {"vcf_sub", 1.0f},
              {"vcf_cf", 0.0f},
              {"vcf_reso", 0.5f},
              {"porta_onoff", 1.0f},
              {"porta_time", 0.8f}}},
        };
        for (const double rate : {44100.0, 48000.0})
            for (const int blockSize : {1, 37, 4096})
            {
                for (const auto& [name, patch] : morePatches)
                    std::printf("%-13s %6.0f Hz block %4d  %016llx\n", name, rate, blockSize,
                                static_cast<unsigned long long>(renderFingerprint(patch, blockSize, rate)));
                std::printf("%-13s %6.0f Hz block %4d  %016llx\n", "automated", rate, blockSize,
                            static_cast<unsigned long long>(renderFingerprint({}, blockSize, rate, true)));
            }
    }

    juce::File(home).deleteRecursively();
    return 0;
}
