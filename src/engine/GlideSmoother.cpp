#include "engine/GlideSmoother.h"

GlideSmoother::GlideSmoother(float rate, float newTime) : sampleRate(rate), time(newTime), timeSamples(0.0f)
{
    updateTimeSamples();
}

void GlideSmoother::setTime(float newTime)
{
    time.store(newTime, std::memory_order_relaxed);
    updateTimeSamples();
}

void GlideSmoother::setSampleRate(float newSampleRate)
{
    sampleRate.store(newSampleRate, std::memory_order_relaxed);
    updateTimeSamples();
}

void GlideSmoother::updateTimeSamples()
{
    const float samples =
        time.load(std::memory_order_relaxed) * 0.01f * sampleRate.load(std::memory_order_relaxed);
    timeSamples.store(samples, std::memory_order_relaxed);

    // A glide shorter than one sample (a zero time, or rates below 10 kHz at the shortest time)
    // would overshoot the target and, below half a sample, diverge: it jumps to the target instead.
    step.store(samples > 1.0f ? 1.0f / samples : 1.0f, std::memory_order_relaxed);
}
