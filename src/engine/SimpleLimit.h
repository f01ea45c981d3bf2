#pragma once

#include "engine/EnvelopeDetector.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <memory>

namespace chunkware_simple
{
// Stereo look-ahead peak limiter. Both channels are delayed by the peak-hold time; the louder
// channel's peak is held for that time and followed by an attack/release envelope, and both
// delayed channels are multiplied by threshold / envelope, so the gain reduction for a peak
// is in place when the peak leaves the delay line.
//
// Threads: audio thread only (the engine configures it while it builds itself), except
// reserveBlockCapacity, which runs on the thread that prepares playback, never during a block.
// It keeps the sample rate it was built with unless setLimiterSampleRate is called.
class SimpleLimit
{
public:
    // Envelope coefficient that covers 99 % of a step in the time constant.
    class FastEnvelope : public EnvelopeDetector
    {
    public:
        using EnvelopeDetector::EnvelopeDetector;
        void updateCoefficient() override;
    };

    static constexpr int lineLength = 1024;
    static constexpr int defaultBlockSize = 4096;

    explicit SimpleLimit(float sampleRate);
    virtual ~SimpleLimit() = default;

    virtual void setThresholdDb(float dB);
    // Sets the peak-hold (and look-ahead) length and the attack time constant.
    virtual void setAttackMs(float ms);
    virtual void setReleaseMs(float ms);
    virtual float getThresholdDb() const;
    virtual int getPeakHoldSamples() const;
    // Re-tells both envelopes the rate; the hold length keeps the rate it was computed with.
    virtual void setLimiterSampleRate(float hz);
    virtual void resetLimiterState();

    // Sizes the work buffers for blocks of n samples; no allocation within the reserved storage.
    void prepareLimiter(int n);
    // Reserves storage in the work buffers for blocks of up to n samples, so that
    // prepareLimiter allocates nothing for them. Not while a block is being limited.
    void reserveBlockCapacity(int n);
    // Limits n samples of the stereo pair in place.
    void processLimiter(float* left, float* right, int n);

    float getSampleRate() const noexcept { return sampleRate; }
    float getThreshold() const noexcept { return threshold; }
    float getEnvelope() const noexcept { return env; }
    const FastEnvelope& getAttackEnvelope() const noexcept { return *attack; }
    const FastEnvelope& getReleaseEnvelope() const noexcept { return *release; }
    int getWorkBufferSize() const noexcept { return gainBuffer.getNumSamples(); }

private:
    void processChunk(float* left, float* right, int n) noexcept;
    // True when no rectified sample of the block exceeds the threshold.
    bool peaksAtMostThreshold(const float* left, const float* right, int n) noexcept;
    // The full envelope loop: peaks, held peak, envelope, look-ahead lines and gain.
    void envelopeLoop(float* left, float* right, int n) noexcept;
    // The resting case: both channels delayed through the lines and multiplied by one gain.
    void delayAndScale(float* left, float* right, int n, float restingGain) noexcept;

    // settings
    float sampleRate;
    float thresholdDb = 0.0f;
    float threshold = 1.0f;
    int peakHold;

    // peak hold and envelope state
    int peakTimer = 0;
    float maxPeak = 1.0f;
    std::unique_ptr<FastEnvelope> attack;
    std::unique_ptr<FastEnvelope> release;
    float env = 1.0f;

    // look-ahead lines
    int mask = lineLength - 1;
    int cursor = 0;
    std::array<std::array<float, lineLength>, 2> delayLines{};

    // work buffers
    juce::AudioBuffer<float> gainBuffer;
    juce::AudioBuffer<float> peakBuffer;
    juce::AudioBuffer<float> inputCopy;
    juce::AudioBuffer<float> rectified;

    JUCE_DECLARE_NON_COPYABLE(SimpleLimit)
};
} // namespace chunkware_simple
