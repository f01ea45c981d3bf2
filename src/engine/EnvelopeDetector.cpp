/*
 * Stores a time constant and a sample rate and recomputes the one-pole coefficient whenever either
 * changes.
 */
#include "engine/EnvelopeDetector.h"

#include <cmath>

namespace chunkware_simple
{
EnvelopeDetector::EnvelopeDetector(float ms, float rate) : sampleRate(rate), timeConstantMs(ms)
{
    // The qualified call always runs this class's formula during construction.
    EnvelopeDetector::updateCoefficient();
}

void EnvelopeDetector::setTimeConstant(float ms)
{
    timeConstantMs = ms;
    updateCoefficient();
}

float EnvelopeDetector::getTimeConstant() const
{
    return timeConstantMs;
}

void EnvelopeDetector::setSampleRate(float hz)
{
    sampleRate = hz;
    updateCoefficient();
}

float EnvelopeDetector::getSampleRate() const
{
    return sampleRate;
}

void EnvelopeDetector::updateCoefficient()
{
    const float samples = timeConstantMs * sampleRate;
    // For 10 ms at 44100 Hz, samples is 441000, so coef = exp(-1/441), about 0.99773. A zero
    // product gives exp(-inf), which is 0.
    coef = static_cast<float>(std::exp(-1000.0 / static_cast<double>(samples)));
}
} // namespace chunkware_simple
