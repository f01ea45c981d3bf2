#pragma once

#include "engine/OnePoleFilter.h"
#include "engine/OnePoleSmoother.h"
#include "engine/SharedSetting.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>
#include <memory>

// The voice's mono feedback delay: a 4-second circular line read with first-order all-pass
// interpolation at a smoothed (and optionally modulated) time; the feedback path passes a
// one-pole low cut, an optional one-pole low-pass and the saturator before it is written back.
//
// Threads: the setters run on the parameter thread (setTempo on the audio thread) and write only
// the atomic settings (each store also counted, see settingsChanges); none allocates or locks. clearBuffer
// only requests the clear, which the audio thread performs in beginBlock. allocateBuffer and setSampleRate
// reallocate the line and run only while the host is not rendering (preparation). beginBlock, processSample
// and processBlock run on the audio thread.
class DelayEffect
{
public:
    explicit DelayEffect(float sampleRate);

    void allocateBuffer();
    void setSampleRate(float newSampleRate);

    // Requests that the line be zeroed (positions and states are kept); the audio thread does it
    // at the start of its next block. Called when the delay is switched off.
    void clearBuffer();
    // Audio thread, at the start of every block whether or not the delay runs: performs a
    // pending clear.
    void beginBlock();

    void setDelayTime(float x);
    void setSync(float x);
    void setTempo(float bpm);
    void setFeedback(float x);
    void setModDepth(float x);
    void setModSource(float x);
    void setLowCut(float x);
    void setHighCut(float x);
    void setMix(float x);

    // One wet sample: input is the wet-buffer sample, lfo (-1..1) and env1 the modulation values
    // of the block's last voice sample, timeMod the block's MIDI modulation of the time in
    // seconds. Returns mix times the delayed sample.
    float processSample(float input, float lfo, float env1, float timeMod);
    // processSample over wet[0..n) in place.
    void processBlock(float* wet, int n, float lfo, float env1, float timeMod);

    // The delay time in seconds that the current time setting and sync mode give.
    float getTimeSeconds() const;

    static constexpr float minModulatedTime = 0.03f;
    static constexpr float maxModulatedTime = 1.9f;
    static constexpr float lineSeconds = 4.0f;
    static constexpr int maxLength = 4 * 768000; // a 4-second line at 768 kHz

    // Counts every store to the SharedSettings below (any thread), so that the block loop reads
    // them again only after a change (audio thread).
    std::atomic<std::uint32_t> settingsChanges{0};

    // settings; the SharedSettings are written by the parameter thread, read by the audio thread
    float sampleRate;                 // preparation thread -> audio thread (never concurrently)
    std::atomic<float> tempo{120.0f}; // audio thread; stored only, the time does not use it
    SharedSetting<bool> syncOn{settingsChanges, false};
    SharedSetting<float> timeSetting{settingsChanges, 0.3f}; // raw delay_time value
    float timeSeconds = 0.0f; // audio thread, derived from timeSetting and syncOn
    float currentTime = 0.3f; // audio thread, smoothed time in use
    SharedSetting<float> feedback{settingsChanges, 0.5f};
    SharedSetting<bool> modFromLfo{settingsChanges, false};
    SharedSetting<float> modDepth{settingsChanges, 0.0f}; // seconds per unit of modulation
    SharedSetting<bool> modOn{settingsChanges, false};
    SharedSetting<bool> lowPassOn{settingsChanges, false};
    SharedSetting<float> mix{settingsChanges, 0.5f};

    // the line and its state (audio thread; reallocated only during preparation)
    juce::Array<float> buffer;
    int bufferEnd = 0;
    int writePos = 0;
    int length = 0;
    float allpassState = 0.0f;

    // smoother and filters, built at the construction rate and kept at it
    std::unique_ptr<OnePoleSmoother> timeSmoother;
    std::unique_ptr<OnePoleFilter> lowPass;
    std::unique_ptr<OnePoleFilter> lowCut;

private:
    // Everything a sample step changes, so that a block loop can hold it in registers.
    struct Running
    {
        float smoothedTime; // the time smoother's value
        float allpass;      // allpassState
        float lowCutState;
        float lowPassState;
        int writePos;
        float currentTime;
    };

    // The settings a sample step uses, as read for one sample or for a stretch of samples in
    // which no counted setting changed; target is the time the smoother aims at.
    struct StepSettings
    {
        float target;
        float feedback;
        float mix;
        bool lowPassOn;
    };

    // Where a sample reads the line: whole samples behind the write position, and the all-pass
    // coefficient (1 - the fraction).
    struct ReadPosition
    {
        int whole;
        float coefficient;
    };

    // Line inputs saturated and written together by the block loop.
    static constexpr int saturatorRun = 64;

    Running loadRunning() const;
    void storeRunning(const Running& running);
    StepSettings readSettings(float lfo, float env1, float timeMod);
    ReadPosition nextReadPosition(const StepSettings& settings, Running& running);
    float readAndFeed(float input, ReadPosition position, const StepSettings& settings, Running& running,
                      float& lineInput);
    void advanceWritePosition(Running& running) const;
    float step(float input, const StepSettings& settings, Running& running);
    void writeSaturated(int start, const float* inputs, int count);
    static float timeFor(float setting, bool sync);

    std::atomic<bool> clearPending{false}; // any thread -> audio thread
    // the settings timeSeconds was derived from (audio thread)
    float timeKeySetting = 0.3f;
    bool timeKeySync = false;

    JUCE_DECLARE_NON_COPYABLE(DelayEffect)
};
