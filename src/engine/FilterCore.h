#pragma once

#include "engine/DenormalGuard.h"
#include "engine/SoftClip.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

// The voice filter's kernel: a zero-delay-feedback state-variable filter whose band-pass state
// is saturated inside the loop. The cutoff control 0..1 is smoothed (15 ms half-life) and mapped
// onto notes 22..118; the output is the band-pass signal or a crossfade of low-pass and
// high-pass.
//
// Coefficients are recomputed only when their inputs change bit for bit, so a settled control
// costs a few multiply-adds and the saturator per sample.
//
// Threads: the setters run on the parameter thread (setSampleRate when the host prepares
// playback); filterTick on the audio thread. Fields marked "audio thread" belong to filterTick.
class FilterCore
{
public:
    FilterCore();

    void setSampleRate(float newSampleRate);
    void setResonance(float resonance);
    void setOutputMix(float x);
    void setBandPass(float x);

    // The two integrator states.
    struct Integrators
    {
        float s1;
        float s2;
    };

    // Filters one sample in place. control is the cutoff control 0..1 (values outside are
    // limited to it); a non-finite sample is treated as silence so the states stay finite.
    void filterTick(float control, float& sample)
    {
        Integrators state{s1, s2};
        filterTick(control, sample, state);
        s1 = state.s1;
        s2 = state.s2;
    }

    // The same step on integrator states that the caller holds. A loop over a block takes them
    // with getIntegrators() before its first sample and hands them back with setIntegrators()
    // after its last: the recursion then stays in registers instead of passing through memory
    // every sample, which shortens the chain of dependent operations that bounds its speed.
    void filterTick(float control, float& sample, Integrators& state)
    {
        if (!(control >= 0.0f))
            control = 0.0f;
        else if (control > 1.0f)
            control = 1.0f;

        target = control;
        if (control != lastSmoothed || smoothing)
            advanceControl(control);

        const float x = std::isfinite(sample) ? sample : 0.0f;
        const float hp = (x - rPlusG * state.s1 - state.s2) / denominator;
        const float d1 = g * hp;
        const float bp = softClip(d1 + state.s1);
        const float d2 = g * bp;
        const float lp = d2 + state.s2;

        if (bandPassOut.load(std::memory_order_relaxed))
            sample = bp;
        else
            sample =
                lpGain.load(std::memory_order_relaxed) * lp + hpGain.load(std::memory_order_relaxed) * hp;

        state.s1 = addDenormalGuardIfTiny(d1 + bp);
        state.s2 = addDenormalGuardIfTiny(d2 + lp);
    }

    Integrators getIntegrators() const { return {s1, s2}; }
    void setIntegrators(const Integrators& state)
    {
        s1 = state.s1;
        s2 = state.s2;
    }

    // Tangent for 0 <= w <= 1 from a rational approximation on the first octant.
    static float fastTan(float w);

    // settings
    std::atomic<float> sampleRate{44100.0f};           // preparation thread -> audio thread
    std::atomic<float> invSampleRate{1.0f / 44100.0f}; // preparation thread -> audio thread
    // control smoothing (audio thread)
    float target = 1.0f;
    float lastSmoothed = 1.0f;
    bool smoothing = true;
    // settings
    std::atomic<float> q;                 // parameter thread -> audio thread
    std::atomic<float> lpGain{1.0f};      // parameter thread -> audio thread
    std::atomic<float> hpGain{0.0f};      // parameter thread -> audio thread
    std::atomic<bool> bandPassOut{false}; // parameter thread -> audio thread
    // coefficients (audio thread)
    float g = 1.0f;
    float r = 1.0f;
    // state (audio thread)
    float s1 = 0.0f;
    float s2 = 0.0f;
    float smoothed = 0.0f;

private:
    void advanceControl(float control)
    {
        const float rate = sampleRate.load(std::memory_order_relaxed);
        const std::uint32_t controlBits = bitsOf(control);

        const float inv = invSampleRate.load(std::memory_order_relaxed);
        const float quality = q.load(std::memory_order_relaxed);

        // A smoothing step is a function of the control, the smoothed value and the step size
        // alone. Once a step has left the smoothed value unchanged (it stops a little short of a
        // steady control), every further step with the same control and rate gives that same
        // value and the same smoothing flag: it can be skipped, and of the coefficients' inputs
        // only the two settings below can have moved since they were last brought up to date.
        if (controlBits == settledControlBits && rate == smoothingKeyRate)
        {
            if (inv != cutoffKeyInv || quality != dampingKeyQ)
                updateCoefficients(rate, inv, quality);
            return;
        }

        if (rate != smoothingKeyRate)
            updateSmoothingStep(rate);

        const std::uint32_t previousBits = bitsOf(smoothed);
        smoothed = addDenormalGuard(smoothingStep * (control - smoothed) + smoothed);
        lastSmoothed = smoothed;
        smoothing = std::fabs(control - smoothed) >= 0.001f;
        settledControlBits = bitsOf(smoothed) == previousBits ? controlBits : notSettled;

        if (smoothed != cutoffKeySmoothed || rate != cutoffKeyRate || inv != cutoffKeyInv ||
            quality != dampingKeyQ)
            updateCoefficients(rate, inv, quality);
    }

    void updateSmoothingStep(float rate);
    void updateCoefficients(float rate, float inv, float quality);

    static std::uint32_t bitsOf(float x)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        return bits;
    }

    // No control (always within 0..1) has these bits: a NaN pattern.
    static constexpr std::uint32_t notSettled = 0xffffffffu;

    // caches of the per-sample recomputation, each keyed on its exact inputs (audio thread)
    std::uint32_t settledControlBits = notSettled; // control under which smoothing stands still
    float smoothingKeyRate = -1.0f;
    float smoothingStep = 0.0f;
    float cutoffKeySmoothed = -1.0f;
    float cutoffKeyRate = -1.0f;
    float cutoffKeyInv = -1.0f;
    float dampingKeyQ = -1.0f;
    float rPlusG = 3.0f;      // 2r + g
    float denominator = 4.0f; // 2r * g + 1 + g^2
};
