#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// Wave-folding drive: scales the block by a pre-gain proportional to the drive amount, folds
// it once into +-pi, shapes it with a parabolic sine and rescales so that a full-scale input
// keeps roughly its level. The amount glides linearly to new settings, one step per block.
//
// Threads: setDrive runs on the parameter thread and only stores the new amount; the audio
// thread latches it into the smoother at the start of its next block. prepareDrive,
// setSampleRate and processDrive run on the audio thread; reserveBlockCapacity on the thread
// that prepares playback, never during a block.
class DriveStage
{
public:
    static constexpr int defaultBlockSize = 512;
    static constexpr double rampSeconds = 0.0005;

    DriveStage();

    // Drive setting 0..1 -> amount 1..31.
    void setDrive(float x);
    void setSampleRate(float hz);
    // Sizes the work buffers for blocks of n samples; no allocation within the reserved storage.
    void prepareDrive(int n);
    // Reserves storage in the work buffers for blocks of up to n samples, so that prepareDrive
    // allocates nothing for them. Not while a block is being driven.
    void reserveBlockCapacity(int n);
    // Drives n samples in place; the amount advances one step per call.
    void processDrive(float* samples, int n);

    // Parabolic sine: sine-like between -pi and pi. The square in single precision, the rest in
    // double: 1.27323954 y - square for y >= 0, square + 1.27323954 y below (a - b is a + (-b)
    // exactly, so both cases are one addition with the square's sign chosen).
    static float parabolicSine(float y) noexcept
    {
        const float square = y * 0.40528473f * y;
        const double linear = 1.27323954 * static_cast<double>(y);
        const double signedSquare = y >= 0.0f ? -static_cast<double>(square) : static_cast<double>(square);
        return static_cast<float>(linear + signedSquare);
    }

    float getDrive() const noexcept { return drive.load(std::memory_order_relaxed); }
    float getSampleRate() const noexcept { return sampleRate; }
    int getWorkBufferSize() const noexcept { return preGainBuffer.getNumSamples(); }
    // The smoothed amount of the last processed block.
    float getCurrentAmount() const noexcept { return driveSmoother.getCurrentValue(); }

private:
    void latchTarget() noexcept;
    void processChunk(float* samples, int n, float preGain, float norm) noexcept;

    // settings
    float sampleRate = 44100.0f;    // audio thread
    std::atomic<float> drive{1.0f}; // parameter thread -> audio thread (latched per block)

    // work buffers (audio thread)
    juce::AudioBuffer<float> preGainBuffer;
    juce::AudioBuffer<float> shapedBuffer;

    // state (audio thread)
    juce::LinearSmoothedValue<float> driveSmoother;
};
