#pragma once

#include "engine/DenormalGuard.h"

#include <atomic>

// One-pole parameter smoother. Its time is a normalised value t mapped linearly onto
// 0.0001..0.99 s and held between one sample and one second; each step moves the value by the
// fraction 1 / (time in samples) of its distance to the target.
//
// Threads: setTime and setSampleRate may run on any thread; next runs on the audio thread.
class OnePoleSmoother
{
public:
    OnePoleSmoother(float sampleRate, float t);

    void setTime(float t);
    void setSampleRate(float newSampleRate);

    // One smoothing step towards target; returns the new value with the denormal guard added
    // (the stored value carries no guard).
    float next(float target) { return next(target, value); }

    // The same step on a smoothed value that the caller holds (a block loop keeps it in a
    // register and stores it back into `value` afterwards).
    float next(float target, float& state) const
    {
        state = state + (target - state) * coef.load(std::memory_order_relaxed);
        return addDenormalGuard(state);
    }

    // settings
    std::atomic<float> sampleRate; // setter thread -> audio thread (via coef)
    // state (audio thread)
    float value = 0.0f;
    // coefficients
    std::atomic<float> coef{1.0f}; // setter thread -> audio thread
    std::atomic<float> time;       // setter thread only (kept to recompute coef on a rate change)

private:
    void updateCoef();
};
