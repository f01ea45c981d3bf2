#pragma once

#include "engine/NoteStack.h"
#include "engine/SimpleLimit.h"
#include "engine/SynthVoice.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <memory>

// The top object of the synthesis engine: the one voice, the held-note stack, the limiter and
// the stereo output stage (output pan, delay panning, limiter, master volume).
//
// Threads: renderBlock, the note calls, setTempo, setBlockSize and setSampleRate run on the
// audio thread. reserveBlockCapacity runs on the thread that prepares playback, never during a
// block. The settings below marked "parameter thread" are written by the parameter dispatch
// from whatever thread changes a parameter and read by the render once per block.
class SynthEngine
{
public:
    explicit SynthEngine(float sampleRate);
    ~SynthEngine();

    void initEngine();

    void renderBlock(float* left, float* right, int numSamples);

    void noteOn(float velocity, int note);
    void noteOff(int note);

    // Note priority (parameter thread). The held keys are forgotten: the audio thread empties
    // the stack before its next note event or block.
    void setNotePriority(int priority);

    void setTempo(float newBpm);
    void setSampleRate(float newSampleRate);
    // A block length above 512 samples that differs from the last one: the work buffers (and
    // the drive's and the limiter's) are set to that length and cleared. Within the reserved
    // storage this allocates nothing; a longer block gets new storage.
    void setBlockSize(int numSamples);
    // Reserves storage in every work buffer for blocks of up to maxBlockSize samples (the
    // engine starts with storage for initialWorkBufferSize), so that setBlockSize allocates
    // nothing for them. Storage only grows; a request beyond largestReservedBlock reserves that.
    void reserveBlockCapacity(int maxBlockSize);

    // Targets of the two per-block smoothers (parameter thread); the render latches them at
    // the start of its next block.
    void setPanTarget(float pan) { panTarget.store(pan, std::memory_order_relaxed); }
    void setVolumeTarget(float gain) { volumeTarget.store(gain, std::memory_order_relaxed); }

    int getWorkBufferSize() const { return dryBuffer.getNumSamples(); }

    static constexpr int initialWorkBufferSize = 4048;
    static constexpr int largestReservedBlock = 1 << 16;
    static constexpr int smallestResizedBlock = 512;
    static constexpr double smootherRampSeconds = 0.0004;
    static constexpr float limiterAttackMs = 10.0f;
    static constexpr float limiterReleaseMs = 500.0f;
    static constexpr float limiterThresholdDb = -0.5f;

    // settings
    float sampleRate;
    float bpm = 120.0f;
    std::atomic<int> notePriority{0};           // parameter thread
    std::atomic<float> delayWetGainLeft{0.0f};  // parameter thread
    std::atomic<float> delayWetGainRight{0.0f}; // parameter thread
    std::atomic<bool> limiterOn{true};          // parameter thread

    enum NotePriority
    {
        Last = 0,
        High = 1,
        Low = 2
    };

    std::unique_ptr<NoteStack> noteStack;
    std::unique_ptr<SynthVoice> voice;
    std::unique_ptr<chunkware_simple::SimpleLimit> limiter;

    // output stage
    juce::LinearSmoothedValue<float> panSmoother;
    juce::LinearSmoothedValue<float> volumeSmoother;
    juce::AudioBuffer<float> dryBuffer;
    juce::AudioBuffer<float> wetBuffer;

private:
    void renderChunk(float* left, float* right, int numSamples);
    void reserveComponentCapacity();
    void latchSmootherTargets();
    void mixToStereo(const float* dry0, float* dry1, float* wet0, float* wet1, float dryGainLeft,
                     float dryGainRight, int n);
    void consumePendingNoteStackClear();

    std::atomic<bool> noteStackClearPending{false}; // parameter thread -> audio thread

    std::atomic<float> panTarget{0.5f};    // parameter thread -> audio thread
    std::atomic<float> volumeTarget{0.8f}; // parameter thread -> audio thread

    int blockCapacity = initialWorkBufferSize; // preparation thread (storage reserved for)

    JUCE_DECLARE_NON_COPYABLE(SynthEngine)
};
