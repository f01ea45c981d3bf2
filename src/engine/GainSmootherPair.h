#pragma once

#include "engine/OnePoleSmoother.h"

#include <atomic>
#include <memory>

// The amplifier's gain step: the envelope level, scaled by a smoothed gain when velocity or a
// MIDI modulation of the amplifier is in use (time parameter 0.009, about 9 ms).
//
// Threads: setSampleRate runs when the host prepares playback; applyVcaGain on the audio thread.
class GainSmootherPair
{
public:
    explicit GainSmootherPair(float sampleRate);

    void setSampleRate(float newSampleRate);

    // The amplifier gain for this sample. velocity is the latest note velocity 0..1, vcaMod the
    // block's MIDI modulation aimed at the amplifier, envLevel the amplitude envelope's output.
    // With useVelocity off and no modulation the envelope passes unchanged and the smoother
    // keeps its state.
    float applyVcaGain(float envLevel, float velocity, float vcaMod, bool useVelocity)
    {
        float target;
        if (useVelocity)
            target = vcaMod != 0.0f ? clampUnit(velocity + vcaMod) : velocity;
        else if (vcaMod != 0.0f)
            target = clampUnit(1.0f + vcaMod);
        else
            return envLevel;

        return envLevel * gainSmoother->next(target);
    }

    static constexpr float smootherTime = 0.009f;

    // settings
    std::atomic<float> sampleRate; // preparation thread; the smoother holds its own copy
    // state
    std::unique_ptr<OnePoleSmoother> gainSmoother;

private:
    static float clampUnit(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
};
