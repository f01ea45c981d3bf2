/*
 * Keeps the pair's stored rate and its smoother's coefficient in step; the constructor builds the
 * smoother at smootherTime.
 */
#include "engine/GainSmootherPair.h"

GainSmootherPair::GainSmootherPair(float rate)
    : sampleRate(rate), gainSmoother(std::make_unique<OnePoleSmoother>(rate, smootherTime))
{
}

void GainSmootherPair::setSampleRate(float newSampleRate)
{
    sampleRate.store(newSampleRate, std::memory_order_relaxed);
    gainSmoother->setSampleRate(newSampleRate);
}
