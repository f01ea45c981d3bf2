#pragma once

#include "engine/DenormalGuard.h"

#include <atomic>

// One-pole (topology-preserving) filter whose cutoff is set as a normalised 0..1 value mapped
// onto a note scale: the low range spans notes 32..86 (51.91..1174.66 Hz), the high range notes
// 55..125 (196.00..11175.30 Hz). The prewarp uses a three-term tangent series. An instance is used
// either as a low-pass or as a high-pass. The sample rate is fixed at construction.
//
// Threads: the cutoff setters run on the parameter thread, the process calls on the audio thread.
class OnePoleFilter
{
public:
    explicit OnePoleFilter(float sampleRate);

    void setCutoffLowRange(float x);
    void setCutoffHighRange(float x);

    float processLowPass(float x) { return processLowPass(x, state); }
    float processHighPass(float x) { return processHighPass(x, state); }

    // The same steps on an integrator state that the caller holds (a block loop keeps it in a
    // register and stores it back into `state` afterwards).
    float processLowPass(float x, float& integrator) const
    {
        const float v = (x - integrator) * g.load(std::memory_order_relaxed);
        const float y = addDenormalGuard(v + integrator);
        integrator = y + v;
        return y;
    }

    float processHighPass(float x, float& integrator) const { return x - processLowPass(x, integrator); }

    // settings
    const float sampleRate;
    const float invSampleRate;

    // state (audio thread)
    float state = 0.0f;

    // coefficient G / (G + 1); 0 until a cutoff is set, which holds the low-pass output at its
    // state and passes the input through the high-pass
    std::atomic<float> g{0.0f}; // parameter thread -> audio thread

private:
    void setCutoffNote(float note);
};
