#pragma once

#include <atomic>
#include <cstdint>

// One oscillator of the section: a rising ramp morphed into a pulse by `shape` (0 = pure ramp,
// 1 = pure pulse). Each jump of the waveform is spread over the two samples around it with the
// polynomial R(u) = u^3 - u^4 / 2, so the output runs one sample behind the ideal waveform.
class OscCore
{
public:
    // One sample: advances the phase by dt (cycles per sample, positive) with the requested
    // pulse width (limited to 0..1) and returns the bipolar output of this sample. resetPhase
    // restarts the phase at 0 first.
    float tick(float dt, float pulseWidth, bool resetPhase);

    // The hard-sync reset: every state back to its initial value; the shape is kept.
    void reset();

    // settings
    std::atomic<float> shape{0.01f}; // written by the parameter thread, read by the audio thread

    // state (audio thread)
    float phase = 0.0f;          // 0 <= phase < 1 after each step
    float pending = 0.0f;        // next output 0..1 plus the correction carried into it
    float lastPulseWidth = 0.5f; // pulse width of the previous step
    std::int32_t high = 0;       // 1 while the pulse part is high
    bool wrapped = false;        // set on a wrap, cleared by a step that ends high

private:
    // The step of a sample in which the pulse rises or the phase wraps (p = phase + dt).
    float tickAcrossEdges(float p, float dt, float pw);
};

// Defined here so that the section's per-sample code can inline the common step, the one
// without an edge.
inline float OscCore::tick(float dt, float pulseWidth, bool resetPhase)
{
    if (resetPhase)
        phase = 0.0f;

    const float p = phase + dt;
    const float pw = pulseWidth > 0.0f ? (pulseWidth < 1.0f ? pulseWidth : 1.0f) : 0.0f;
    const float s = shape.load(std::memory_order_relaxed);
    const float y = pending;

    if (high != 0)
    {
        if (!(p < 1.0f))
            return tickAcrossEdges(p, dt, pw);
        wrapped = false;
        pending = (1.0f - s) * p + s; // the high part: h = 1
    }
    else
    {
        if (!(pw > p))
            return tickAcrossEdges(p, dt, pw);
        pending = (1.0f - s) * p; // the low part: h = 0
    }
    lastPulseWidth = pw;
    phase = p;
    return 2.0f * y - 1.0f;
}
