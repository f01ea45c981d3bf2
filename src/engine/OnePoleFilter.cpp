#include "engine/OnePoleFilter.h"

#include <cmath>

OnePoleFilter::OnePoleFilter(float rate) : sampleRate(rate), invSampleRate(1.0f / rate) {}

void OnePoleFilter::setCutoffLowRange(float x)
{
    setCutoffNote(32.0f + 54.0f * x);
}

void OnePoleFilter::setCutoffHighRange(float x)
{
    setCutoffNote(55.0f + 70.0f * x);
}

void OnePoleFilter::setCutoffNote(float note)
{
    const float f = static_cast<float>(440.0 * std::exp((static_cast<double>(note) - 69.0) * 0.057762265));
    const float w = f * 6.283184f * invSampleRate * 0.5f;

    // tan(w) from its series w + w^3/3 + 2w^5/15
    const float series = w + 0.333333f * w * w * w + 0.133333f * w * w * w * w * w;
    const float bigG = series * (2.0f * sampleRate) * invSampleRate * 0.5f;
    const float coefficient = bigG / (bigG + 1.0f);

    // A NaN cutoff or an unusable rate would poison the state for good: keep the last coefficient.
    if (coefficient >= 0.0f && coefficient <= 1.0f)
        g.store(coefficient, std::memory_order_relaxed);
}
