// Prints a fingerprint (FNV-1a over the sample bits) of the output of a few patches played
// with notes, bend, controllers and aftertouch, at several block sizes. Any change to the
// rendering code that is meant to be a pure speed-up must leave every line unchanged.
// With --extended it also prints the fingerprints of patches that reach the remaining signal
// paths and of a render whose parameters move between blocks (automation). With --random N it
// prints instead those of N renders of random patches, rates, block sizes and automation
// (the same N renders on every run).
//
// The tests keep the expected fingerprints in a file of lines "<hash>  <render name>":
//   tarvik_fingerprint --expected N       prints that file for the standard and extended
//                                         renders and random renders 0 .. N-1
//   tarvik_fingerprint --check FILE [--shard I/K]
//                                         renders what FILE names (with a shard, only every
//                                         K-th line from line I) and names every render whose
//                                         fingerprint differs; exit status 1 if any does
#include "core/TarvikAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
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

// Adds the bits of every sample of the block (both channels, left first) to the FNV-1a hash;
// returns the block's largest magnitude.
float hashBlock(const juce::AudioBuffer<float>& buffer, std::uint64_t& hash)
{
    float peak = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            std::uint32_t bits;
            const float sample = buffer.getSample(c, i);
            std::memcpy(&bits, &sample, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
            peak = std::max(peak, std::abs(sample));
        }
    return peak;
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
        hashBlock(buffer, hash);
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
        peak = std::max(peak, hashBlock(buffer, hash));
    }
    return hash;
}

const std::pair<const char*, Patch> standardPatches[] = {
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

const std::pair<const char*, Patch> extendedPatches[] = {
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

// One fixed render: a patch (or the automated render) at a rate and block size.
struct FixedRender
{
    const char* patchName;
    const Patch* patch; // none for the automated render
    double rate;
    int blockSize;

    std::string name() const
    {
        return std::string(patchName) + " " + std::to_string(static_cast<int>(rate)) + " Hz block " +
               std::to_string(blockSize);
    }

    std::uint64_t fingerprint() const
    {
        return patch != nullptr ? renderFingerprint(*patch, blockSize, rate)
                                : renderFingerprint({}, blockSize, rate, true);
    }

    void print() const
    {
        std::printf("%-13s %6.0f Hz block %4d  %016llx\n", patchName, rate, blockSize,
                    static_cast<unsigned long long>(fingerprint()));
    }
};

std::vector<FixedRender> standardRenders()
{
    std::vector<FixedRender> renders;
    for (const double rate : {44100.0, 96000.0})
        for (const int blockSize : {64, 512, 1000})
            for (const auto& [name, patch] : standardPatches)
                renders.push_back({name, &patch, rate, blockSize});
    return renders;
}

std::vector<FixedRender> extendedRenders()
{
    std::vector<FixedRender> renders;
    for (const double rate : {44100.0, 48000.0})
        for (const int blockSize : {1, 37, 4096})
        {
            for (const auto& [name, patch] : extendedPatches)
                renders.push_back({name, &patch, rate, blockSize});
            renders.push_back({"automated", nullptr, rate, blockSize});
        }
    return renders;
}

std::vector<FixedRender> allFixedRenders()
{
    auto renders = standardRenders();
    for (const auto& render : extendedRenders())
        renders.push_back(render);
    return renders;
}

std::string hexOf(std::uint64_t hash)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The fingerprint of the render called `name`; false when no render has that name.
bool fingerprintOf(const std::string& name, const std::vector<FixedRender>& fixed, std::string& hash)
{
    for (const auto& render : fixed)
        if (render.name() == name)
        {
            hash = hexOf(render.fingerprint());
            return true;
        }

    const std::string randomPrefix = "random ";
    if (name.compare(0, randomPrefix.size(), randomPrefix) == 0)
    {
        const std::string seed = name.substr(randomPrefix.size());
        if (seed.empty() || seed.size() > 9 || seed.find_first_not_of("0123456789") != std::string::npos)
            return false;
        float peak = 0.0f;
        hash = hexOf(renderRandom(static_cast<unsigned>(std::stoul(seed)), peak));
        return true;
    }
    return false;
}

void printExpected(int randomCount)
{
    std::printf("# Fingerprints of the rendered output (see bench/OutputFingerprint.cpp), checked by the\n"
                "# tests. A change meant to change the output updates them in the same commit and says\n"
                "# why:  tarvik_fingerprint --expected %d > tests/fingerprints/expected.txt\n",
                randomCount);
    for (const auto& render : allFixedRenders())
        std::printf("%s  %s\n", hexOf(render.fingerprint()).c_str(), render.name().c_str());
    for (int k = 0; k < randomCount; ++k)
    {
        float peak = 0.0f;
        std::printf("%s  random %d\n", hexOf(renderRandom(static_cast<unsigned>(k), peak)).c_str(), k);
    }
}

int check(const char* path, int shard, int shards)
{
    std::ifstream file(path);
    if (!file)
    {
        std::printf("cannot read %s\n", path);
        return 1;
    }

    const auto fixed = allFixedRenders();
    std::set<std::string> listed;
    int lineIndex = 0;
    int checked = 0;
    int failed = 0;
    std::string line;
    while (std::getline(file, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        const auto gap = line.find("  ");
        if (gap == std::string::npos)
        {
            std::printf("unreadable line: %s\n", line.c_str());
            ++failed;
            continue;
        }
        const std::string expected = line.substr(0, gap);
        const std::string name = line.substr(gap + 2);
        listed.insert(name);
        if (lineIndex++ % shards != shard)
            continue;

        std::string actual;
        if (!fingerprintOf(name, fixed, actual))
        {
            std::printf("no render is called \"%s\"\n", name.c_str());
            ++failed;
            continue;
        }
        ++checked;
        if (actual != expected)
        {
            std::printf("CHANGED: %s (expected %s, got %s)\n", name.c_str(), expected.c_str(),
                        actual.c_str());
            ++failed;
        }
    }

    // The file must list every fixed render: a line lost from it must not pass unnoticed.
    for (const auto& render : fixed)
        if (listed.count(render.name()) == 0)
        {
            std::printf("not in %s: %s\n", path, render.name().c_str());
            ++failed;
        }

    std::printf("%d renders checked, %d failures\n", checked, failed);
    return failed == 0 && checked > 0 ? 0 : 1;
}

// A private home folder, so that the processors neither read nor write the user's settings.
struct TemporaryHome
{
    TemporaryHome() : folder(juce::File::createTempFile("tarvik-fingerprint"))
    {
        folder.createDirectory();
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~TemporaryHome() { folder.deleteRecursively(); }

    juce::File folder;
};
} // namespace

int main(int argc, char** argv)
{
    const TemporaryHome home;
    const auto argument = [&](int i) { return i < argc ? std::string(argv[i]) : std::string(); };

    if (argument(1) == "--check" && argc > 2)
    {
        int shard = 0;
        int shards = 1;
        if (argument(3) == "--shard" && (std::sscanf(argument(4).c_str(), "%d/%d", &shard, &shards) != 2 ||
                                         shards < 1 || shard < 0 || shard >= shards))
        {
            std::printf("--shard wants I/K with 0 <= I < K\n");
            return 2;
        }
        return check(argv[2], shard, shards);
    }

    if (argument(1) == "--expected")
    {
        printExpected(std::max(0, std::atoi(argument(2).c_str())));
        return 0;
    }

    if (argument(1) == "--random" && argc > 2)
    {
        const int count = std::atoi(argv[2]);
        for (int k = 0; k < count; ++k)
        {
            float peak = 0.0f;
            const auto hash = renderRandom(static_cast<unsigned>(k), peak);
            std::printf("random %4d  %016llx  peak %.4f\n", k, static_cast<unsigned long long>(hash),
                        static_cast<double>(peak));
        }
        return 0;
    }

    for (const auto& render : standardRenders())
        render.print();
    if (argument(1) == "--extended")
        for (const auto& render : extendedRenders())
            render.print();
    return 0;
}
