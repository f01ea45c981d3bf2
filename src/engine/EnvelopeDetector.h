#pragma once

namespace chunkware_simple
{
// Holds the one-pole coefficient of an envelope follower for a time constant in milliseconds
// at a sample rate. Derived detectors may change how the coefficient follows from the two.
class EnvelopeDetector
{
public:
    EnvelopeDetector(float ms, float sampleRate);
    virtual ~EnvelopeDetector() = default;

    virtual void setTimeConstant(float ms);
    virtual float getTimeConstant() const;
    virtual void setSampleRate(float hz);
    virtual float getSampleRate() const;
    // coef = exp(-1000 / (ms * sampleRate)): the envelope covers 1 - 1/e of a step in the time
    // constant.
    virtual void updateCoefficient();

    float getCoef() const noexcept { return coef; }

protected:
    // settings
    float sampleRate;
    float timeConstantMs;

    // coefficient
    float coef = 0.0f;
};
} // namespace chunkware_simple
