#pragma once

#include <atomic>
#include <cstdint>

// One oscillator of the section: a rising ramp morphed into a pulse by `shape` (0 = pure ramp,
// 1 = pure pulse). Each jump of the waveform is spread over the two samples around it with the
// polynomial R(u) = u^3 - u^4 / 2, so the output runs one sample behind the ideal waveform.
class OscCore
{
public:
    // One sample: advances the phase by dt (cycles per sample) with the requested pulse width
    // and returns the bipolar output of this sample. resetPhase restarts the phase at 0 first.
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
};
