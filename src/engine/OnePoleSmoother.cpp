#include "engine/OnePoleSmoother.h"

OnePoleSmoother::OnePoleSmoother(float rate, float t) : sampleRate(rate), time(t)
{
    setTime(t);
}

void OnePoleSmoother::setTime(float t)
{
    time.store(t, std::memory_order_relaxed);
    updateCoef();
}

void OnePoleSmoother::setSampleRate(float newSampleRate)
{
    sampleRate.store(newSampleRate, std::memory_order_relaxed);
    updateCoef();
}

void OnePoleSmoother::updateCoef()
{
    // 0.0001 + t * (0.99 - 0.0001) seconds, the span taken between the two single-precision ends
    const double span = static_cast<double>(0.99f) - static_cast<double>(0.0001f);
    const float t = time.load(std::memory_order_relaxed);
    const float seconds = static_cast<float>(static_cast<double>(0.0001f) + static_cast<double>(t) * span);

    const float rate = sampleRate.load(std::memory_order_relaxed);
    float n = seconds * rate;
    if (n < 1.0f)
        n = 1.0f;
    if (n > rate)
        n = rate;
    // A rate below one sample per second (or a NaN) would let the step exceed the distance.
    if (!(n >= 1.0f))
        n = 1.0f;

    coef.store(1.0f / n, std::memory_order_relaxed);
}
