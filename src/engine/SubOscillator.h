#pragma once

#include "engine/WavetableOscillator.h"

#include <cmath>
#include <cstdint>
#include <memory>

// The band-limited sub-oscillator: a square or a triangle read from a set of wavetables with
// one table per octave, computed once at construction by turning a harmonic spectrum into a
// waveform with a radix-2 FFT. Construction allocates and transforms, so it never runs on the
// audio thread; the audio thread only calls setFrequency, tick and resetPhase on a finished
// object.
class SubOscillator
{
public:
    static constexpr int square = 1;   // read as the table minus itself half a period later
    static constexpr int triangle = 2; // read directly

    // Any waveform other than `square` builds the triangle tables. A sample rate that is not
    // positive and finite, or too low to hold a harmonic, builds no table and sounds silence.
    SubOscillator(float sampleRate, int waveform);

    void setFrequency(float hz);
    // Changes only the increment; the tables keep the band limits of the construction rate.
    void setSampleRate(float hz);

    // One output sample; then the phase advances.
    float tick();

    // Back to the phase of a freshly built sub-oscillator.
    void resetPhase();

    // settings
    float sampleRate;
    const std::int32_t oversampling = 2;
    const std::int32_t baseFrequency = 20; // Hz; the first table serves up to twice this
    const std::int32_t lengthLimit = 99999;
    const std::int32_t waveform;
    float frequency = 200.0f;

    // table set and phase
    std::unique_ptr<WavetableOscillator> oscillator;

private:
    void fillTables();
    static double wrapIntoCycle(double phase);
};

// The per-sample calls, defined here so that the oscillator section can inline them.

inline void SubOscillator::setFrequency(float hz)
{
    frequency = hz;
}

inline float SubOscillator::tick()
{
    WavetableOscillator& osc = *oscillator;
    osc.phaseInc = static_cast<double>(frequency / sampleRate);

    const float value = waveform == square ? osc.outputMinusOffset() : osc.output();

    osc.phasor += osc.phaseInc;
    if (osc.phasor >= 1.0)
        osc.phasor -= 1.0;

    // Only an increment of a whole cycle or more, a negative one or a broken rate gets here:
    // keep the read position inside the table.
    if (!(osc.phasor >= 0.0 && osc.phasor < 1.0))
        osc.phasor = wrapIntoCycle(osc.phasor);

    return value;
}
