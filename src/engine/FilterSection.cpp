/*
 * Holds the filter section's parameters as relaxed atomics for the audio thread. The sample rate
 * is validated before being passed to the core. The other parameters are cutoff, a bipolar squared
 * modulation depth, the modulation source and the key-tracking amount.
 */
#include "engine/FilterSection.h"

#include <cmath>

FilterSection::FilterSection(float rate)
{
    // Going through the validating setter means an unusable rate leaves sampleRate and the core at
    // their initial values.
    setSampleRate(rate);
}

void FilterSection::setSampleRate(float newSampleRate)
{
    // An unusable rate would make the reciprocal infinite and the coefficients NaN.
    if (!(newSampleRate >= 1.0f) || !std::isfinite(newSampleRate))
        return;

    sampleRate.store(newSampleRate, std::memory_order_relaxed);
    core.setSampleRate(newSampleRate);
}

void FilterSection::setCutoff(float x)
{
    cutoff.store(x, std::memory_order_relaxed);
}

void FilterSection::setModDepth(float x)
{
    if (x > 0.5f)
    {
        // Above the centre the depth is positive and squared. For example, x = 0.75 gives 0.525^2,
        // about 0.276, and x = 1 gives 1.1025.
        const double b = (static_cast<double>(x) - 0.5) * 2.0;
        const float scaled = static_cast<float>(b * static_cast<double>(1.05f));
        modDepth.store(scaled * scaled, std::memory_order_relaxed);
        modOn.store(true, std::memory_order_relaxed);
    }
    else if (x < 0.5f)
    {
        // Below the centre the depth is negative and scaled by 1.1, so x = 0 gives -1.21.
        const double b = (0.5 - static_cast<double>(x)) * 2.0;
        const float scaled = static_cast<float>(b * static_cast<double>(1.1f));
        modDepth.store(-(scaled * scaled), std::memory_order_relaxed);
        modOn.store(true, std::memory_order_relaxed);
    }
    else
    {
        // Exactly 0.5 reaches this branch, and so does NaN, because both comparisons fail; either
        // turns modulation off.
        modDepth.store(0.0f, std::memory_order_relaxed);
        modOn.store(false, std::memory_order_relaxed);
    }
}

void FilterSection::setModSource(float x)
{
    // Any positive value selects the LFO (1); zero or less stores 0.
    modSourceLfo.store(x > 0.0f ? 1 : 0, std::memory_order_relaxed);
}

void FilterSection::setKeyTrack(float x)
{
    keyTrackAmount.store(x, std::memory_order_relaxed);
}
