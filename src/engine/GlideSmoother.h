#pragma once

#include <atomic>

// Portamento: a one-pole glide of the played note towards the target note. The time is in units
// of 10 ms and is the glide's time constant.
//
// Threads: setTime runs on the parameter thread, setSampleRate when the host prepares playback,
// next on the audio thread.
class GlideSmoother
{
public:
    GlideSmoother(float sampleRate, float time);

    void setTime(float newTime);
    void setSampleRate(float newSampleRate);

    // The note to play this sample: while glideOn the gliding note, else targetNote itself
    // (the glide state then stays where it was, and a later glide starts from there).
    float next(float targetNote, bool glideOn)
    {
        if (!glideOn)
            return targetNote;
        value = value + step.load(std::memory_order_relaxed) * (targetNote - value);
        return value;
    }

    // settings
    std::atomic<float> sampleRate;  // parameter/preparation thread
    std::atomic<float> time;        // parameter thread
    std::atomic<float> timeSamples; // parameter thread, time * 0.01 * sampleRate
    // coefficients
    std::atomic<float> step{1.0f}; // parameter thread -> audio thread, 1 / timeSamples
    // state (audio thread)
    float value = 0.0f;

private:
    void updateTimeSamples();
};
