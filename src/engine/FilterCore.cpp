/*
 * Implements the filter kernel's setters and its audio-thread coefficient caches. The setters
 * write atomics that filterTick reads. advanceControl calls updateSmoothingStep and
 * updateCoefficients, which refill the smoothing step, g, r and the two combined loop terms only
 * for inputs that changed. fastTan supplies the tangent for the cutoff.
 */
#include "engine/FilterCore.h"

#include <algorithm>

FilterCore::FilterCore()
{
    // q has no initializer, so it is set here for resonance 0: 1 / (2 * 0.999), about 0.5005.
    setResonance(0.0f);
}

void FilterCore::setSampleRate(float newSampleRate)
{
    sampleRate.store(newSampleRate, std::memory_order_relaxed);
    invSampleRate.store(1.0f / newSampleRate, std::memory_order_relaxed);
}

void FilterCore::setResonance(float resonance)
{
    // Beyond 1 the damping would reach zero and turn negative: keep the loop stable.
    if (!(resonance >= 0.0f))
        resonance = 0.0f;
    else if (resonance > 1.0f)
        resonance = 1.0f;

    // Resonance 0 gives q of about 0.5 (damping 0.999); resonance 1 gives 1 / (2 * 0.03), about
    // 16.7 (damping 0.03).
    q.store(1.0f / (2.0f * (1.0f - (std::sqrt(resonance) * 0.969f + 0.001f))), std::memory_order_relaxed);
}

namespace
{
// Share of one filter output in the mix: (sqrt share)^1.3, passed through decibels and back.
float mixGain(float share)
{
    const float root = static_cast<float>(std::sqrt(static_cast<double>(share)));
    const float gain = static_cast<float>(std::pow(static_cast<double>(root), static_cast<double>(1.3f)));
    // For share 0.5, the gain is 0.7071^1.3, about 0.637. A zero share maps to -999 dB, which
    // becomes 0 when cast back to float.
    const float levelDb = gain > 0.0f ? std::log10(gain) * 20.0f : -999.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(levelDb * 0.05f)));
}
} // namespace

void FilterCore::setOutputMix(float x)
{
    // x = 0 gives low-pass only; x = 0.5 gives about 0.637 to each output.
    lpGain.store(mixGain(1.0f - x), std::memory_order_relaxed);
    hpGain.store(mixGain(x), std::memory_order_relaxed);
}

void FilterCore::setBandPass(float x)
{
    // Any positive value selects the band-pass output.
    bandPassOut.store(x > 0.0f, std::memory_order_relaxed);
}

float FilterCore::fastTan(float wf)
{
    const double fourOverPi = 1.27323954473516;
    const auto ratio = [](double u)
    {
        const double u2 = u * u;
        const double top = ((2566.717546231505 - 26.53663719517313 * u2) * u2 - 34287.466257735956) * u;
        const double bottom = ((u2 - 336.6113762454643) * u2 + 12244.483955674743) * u2 - 43656.157928129236;
        return top / bottom;
    };

    const double w = static_cast<double>(wf);
    // Below pi/4, the octant is 0 and the ratio is evaluated directly on u in 0..1. Above it,
    // tan(w) = 1 / tan(pi/2 - w), whose argument stays below pi/4 for w up to 1.
    const int octant = static_cast<int>(w * fourOverPi);
    if (octant == 0)
        return static_cast<float>(ratio(w * fourOverPi));
    return static_cast<float>(1.0 / ratio((1.5707963267948966 - w) * fourOverPi));
}

void FilterCore::updateSmoothingStep(float rate)
{
    // ln 2 over 15 ms worth of samples: the control halves its distance in about 15 ms
    smoothingKeyRate = rate;
    // At 44100 Hz this is 661.5 samples, giving a step of about 0.00105. (1 - step)^661.5 is then
    // about 0.5. The max keeps the step at or below ln 2 for tiny rates.
    smoothingStep = 0.693147f / std::max(1.0f, rate * 0.015f);
}

void FilterCore::updateCoefficients(float rate, float inv, float quality)
{
    if (smoothed != cutoffKeySmoothed || rate != cutoffKeyRate || inv != cutoffKeyInv)
    {
        cutoffKeySmoothed = smoothed;
        cutoffKeyRate = rate;
        cutoffKeyInv = inv;

        // The constant is ln 2 / 12, so this is 440 * 2^((note - 69) / 12). Notes 22..118 span
        // about 29 Hz to 7.46 kHz.
        const float note = smoothed * 96.0f + 22.0f;
        const float f =
            static_cast<float>(440.0 * std::exp((static_cast<double>(note) - 69.0) * 0.057762265));
        // w = pi * f / rate, clamped to fastTan's 0..1 range. At 44100 Hz, w = 1 corresponds to
        // about 14 kHz.
        double w = static_cast<double>(2.0f * f * 3.141592f * inv * 0.5f);
        if (!(w >= 0.0))
            w = 0.0;
        else if (w > 1.0)
            w = 1.0;
        // With inv = 1 / rate, this reduces to g = tan(w).
        g = 2.0f * rate * fastTan(static_cast<float>(w)) * inv * 0.5f;
    }
    if (quality != dampingKeyQ)
    {
        dampingKeyQ = quality;
        r = 1.0f / (2.0f * quality);
    }

    const float twoR = 2.0f * r;
    // These combine g and r for the high-pass solve in filterTick, so they are refreshed on every
    // call.
    rPlusG = twoR + g;
    denominator = twoR * g + 1.0f + g * g;
}
