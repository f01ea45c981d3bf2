// Rendering cost of the whole sound path, through the processor as a host drives it.
// Reports CPU time per rendered second of audio and the real-time factor.
#include "core/TarvikAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

struct Patch
{
    const char* name;
    std::initializer_list<std::pair<const char*, float>> values; // normalised
};

void applyPatch(TarvikAudioProcessor& processor, const Patch& patch)
{
    for (const auto& [id, value] : patch.values)
    {
        const int index = processor.paramIds.indexOf(id);
        if (index >= 0)
            processor.setParameterByIndex(index, value);
    }
}

const Patch defaultPatch{"default", {}};

// Delay, drive, sub-oscillator, both modulation slots and the LFO at work.
const Patch busyPatch{"busy",
                      {{"delay_onoff", 1.0f},
                       {"delay_mod", 0.4f},
                       {"delay_fb", 0.6f},
                       {"delay_lp", 0.6f},
                       {"delay_hp", 0.2f},
                       {"out_drive", 0.5f},
                       {"vcf_sub", 0.2f},
                       {"vco1_modDep", 0.3f},
                       {"vco1_modSource", 1.0f},
                       {"vco2_modDep", 0.8f},
                       {"vco2_modSource", 1.0f},
                       {"vcf_mod", 0.8f},
                       {"vcf_modSource", 1.0f},
                       {"lfo_rate", 0.6f},
                       {"midiMod_source1", 0.2f},
                       {"midiMod_target1", 3.0f / 6.0f},
                       {"midiMod_dep1", 0.8f},
                       {"midiMod_source2", 0.4f},
                       {"midiMod_target2", 6.0f / 6.0f},
                       {"midiMod_dep2", 0.7f}}};

void renderPatch(benchmark::State& state, const Patch& patch)
{
    TarvikAudioProcessor processor;
    processor.setPlayConfigDetails(0, 2, sampleRate, blockSize);
    processor.prepareToPlay(sampleRate, blockSize);
    applyPatch(processor, patch);

    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    juce::MidiBuffer noMidi;
    int block = 0;
    const int blocksPerNote = static_cast<int>(sampleRate / blockSize); // a new note every second

    for (auto _ : state)
    {
        juce::MidiBuffer& events = (block % blocksPerNote == 0) ? midi : noMidi;
        if (&events == &midi)
        {
            midi.clear();
            const int note = 48 + (block / blocksPerNote) % 24;
            midi.addEvent(juce::MidiMessage::noteOn(1, note, 0.8f), 0);
            midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, 64), 0);
        }
        processor.processBlock(buffer, events);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
        ++block;
    }

    const double renderedSeconds = static_cast<double>(state.iterations()) * blockSize / sampleRate;
    state.counters["rendered_s"] = renderedSeconds;
    // CPU time spent per rendered second (shown as a time: "1.2ms" is 1.2 ms per second of audio)
    // and how many times faster than real time that is.
    state.counters["cpu_per_rendered_s"] =
        benchmark::Counter(renderedSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter(renderedSeconds, benchmark::Counter::kIsRate);
}

void BM_DefaultPatch(benchmark::State& state)
{
    renderPatch(state, defaultPatch);
}

void BM_BusyPatch(benchmark::State& state)
{
    renderPatch(state, busyPatch);
}
} // namespace

BENCHMARK(BM_DefaultPatch)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BusyPatch)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    // The processor reads and writes its settings file under HOME; keep the user's untouched.
    const std::string home = juce::File::createTempFile("tarvik-bench").getFullPathName().toStdString();
    juce::File(home).createDirectory();
    setenv("HOME", home.c_str(), 1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    juce::File(home).deleteRecursively();
    return 0;
}
