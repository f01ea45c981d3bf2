#pragma once

// The patches whose rendering cost the benchmarks measure, and how they are played: a new note
// every second with a controller change, as a host would drive the processor.
#include "core/TarvikAudioProcessor.h"

#include <initializer_list>
#include <utility>

namespace bench
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

struct Patch
{
    const char* name;
    std::initializer_list<std::pair<const char*, float>> values; // normalised
};

inline void applyPatch(TarvikAudioProcessor& processor, const Patch& patch)
{
    for (const auto& [id, value] : patch.values)
    {
        const int index = processor.paramIds.indexOf(id);
        if (index >= 0)
            processor.setParameterByIndex(index, value);
    }
}

inline const Patch defaultPatch{"default", {}};

// Delay, drive, sub-oscillator, both modulation slots and the LFO at work.
inline const Patch busyPatch{"busy",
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

// Plays the processor block after block: a new note (48..71) with a controller change every
// second of audio.
class Player
{
public:
    explicit Player(const Patch& patch) : buffer(2, blockSize)
    {
        processor.setPlayConfigDetails(0, 2, sampleRate, blockSize);
        processor.prepareToPlay(sampleRate, blockSize);
        applyPatch(processor, patch);
    }

    void renderNextBlock()
    {
        const bool noteStarts = block % blocksPerNote == 0;
        if (noteStarts)
        {
            midi.clear();
            const int note = 48 + (block / blocksPerNote) % 24;
            midi.addEvent(juce::MidiMessage::noteOn(1, note, 0.8f), 0);
            midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, 64), 0);
        }
        processor.processBlock(buffer, noteStarts ? midi : noMidi);
        ++block;
    }

    const float* output() const { return buffer.getReadPointer(0); }

    static constexpr int blocksPerNote = static_cast<int>(sampleRate / blockSize);

private:
    TarvikAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::MidiBuffer noMidi;
    int block = 0;
};
} // namespace bench
