#pragma once

#include "engine/OscCore.h"
#include "engine/SubOscillator.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The voice's sound sources: two morphing oscillators (VCO1, VCO2) with hard sync of VCO2 to
// VCO1, envelope or LFO modulation of pitch or pulse width, MIDI pitch modulation, bend,
// transpose, coarse and fine tune, and a third source that is either the band-limited
// sub-oscillator one octave below VCO1 or noise. One output sample per processOscillators call.
//
// Threads:
// - setNotes and processOscillators run on the audio thread.
// - The level, coarse and waveform setters and the public settings marked "parameter thread"
//   may be written from any thread, the audio thread included; none of them allocates, locks
//   or frees. A waveform change is a request that the audio thread takes up at its next sample.
// - The constructor, setSampleRate and the destructor allocate (sub-oscillator tables) and free;
//   they must not run while processOscillators may run (setSampleRate belongs to the host's
//   prepare call).
class OscillatorSection
{
public:
    // The rate used when the rate given is not positive and finite, and the lowest rate taken.
    static constexpr float fallbackSampleRate = 44100.0f;
    static constexpr float lowestSampleRate = 1000.0f;

    explicit OscillatorSection(float sampleRate);
    ~OscillatorSection();

    // A rate that is not positive and finite is ignored; rates below lowestSampleRate are raised
    // to it. Builds the sub-oscillator tables of both waveforms for a new rate; the tables in use
    // keep their rate until the next waveform change.
    void setSampleRate(float newSampleRate);

    // The (gliding) note of both oscillators; audio thread, every sample.
    void setNotes(float note);

    // One output sample. env1, env2: envelope outputs 0..1; lfo: LFO value -1..1; bend: pitch
    // bend -1..1; vco1PitchMod, vco2PitchMod: MIDI pitch modulation (x 12 semitones).
    float processOscillators(float env1, float env2, float lfo, float bend, float vco1PitchMod,
                             float vco2PitchMod);

    // Bipolar level settings 0..1, off at 0.5 (left of centre ramp-like, right pulse-like).
    void setVco1Level(float x);
    void setVco2Level(float x);
    // 0..1: left of centre the sub-oscillator, right of centre noise, off at 0.5.
    void setSubNoiseLevel(float x);
    // 0..1 onto whole semitones -24..24 (0 at 0.5).
    void setVco1Coarse(float x);
    void setVco2Coarse(float x);
    // SubOscillator::square (1) or SubOscillator::triangle (any other value); restarts the
    // sub-oscillator's phase and refreshes subGain.
    void setSubWaveform(int waveform);

    // settings; written where marked, read by the audio thread
    std::atomic<float> sampleRate;            // prepare thread
    std::atomic<float> invSampleRate;         // prepare thread
    std::atomic<bool> syncOn{false};          // parameter thread
    std::atomic<float> bendRange{12.0f};      // parameter thread: semitones per unit of bend
    std::atomic<float> transpose{0.0f};       // parameter thread: semitones, both oscillators
    float vco1Note = 36.0f;                   // audio thread
    std::atomic<float> vco1Coarse{0.0f};      // parameter thread (setVco1Coarse)
    std::atomic<float> vco1Fine{0.0f};        // parameter thread: semitones
    std::atomic<float> vco1Level{0.0f};       // parameter thread (setVco1Level)
    std::atomic<float> vco1PitchDepth{0.0f};  // parameter thread
    std::atomic<float> vco1PwDepth{0.0f};     // parameter thread
    std::atomic<float> vco1PulseWidth{0.5f};  // parameter thread: raw 0..1
    std::atomic<bool> vco1ModOn{false};       // parameter thread
    std::atomic<bool> vco1ModFromLfo{false};  // parameter thread: else ENV1
    std::atomic<bool> vco1ModToPw{false};     // parameter thread: else pitch
    std::atomic<bool> vco1Active{true};       // parameter thread (setVco1Level)
    float vco2Note = 36.0f;                   // audio thread
    std::atomic<float> vco2Coarse{0.0f};      // parameter thread (setVco2Coarse)
    std::atomic<float> vco2Fine{0.0f};        // parameter thread: semitones
    std::atomic<float> vco2Level{0.0f};       // parameter thread (setVco2Level)
    std::atomic<float> vco2PitchDepth{0.0f};  // parameter thread
    std::atomic<float> vco2PwDepth{0.0f};     // parameter thread
    std::atomic<float> vco2PulseWidth{0.5f};  // parameter thread: raw 0..1
    std::atomic<bool> vco2ModOn{false};       // parameter thread
    std::atomic<bool> vco2ModFromLfo{false};  // parameter thread: else ENV2
    std::atomic<bool> vco2ModToPw{false};     // parameter thread: else pitch
    std::atomic<bool> vco2Active{true};       // parameter thread (setVco2Level)
    std::atomic<float> subLevel{0.0f};        // parameter thread (setSubNoiseLevel)
    std::atomic<std::int32_t> subWaveform{1}; // parameter thread (setSubWaveform)
    std::atomic<float> subGain{0.5f};         // parameter thread (setSubWaveform)
    std::atomic<std::int32_t> noiseOn{0};     // parameter thread (setSubNoiseLevel)
    std::atomic<bool> subActive{false};       // parameter thread (setSubNoiseLevel)

    // oscillator cores (state: audio thread; shape: parameter thread)
    OscCore core1;
    OscCore core2;

    // state (audio thread)
    double noiseState = 19.19191919191919;

    // The sub-oscillator the audio thread plays. Owned by this section (see below); replaced
    // by the audio thread when it takes up a waveform change.
    std::atomic<SubOscillator*> subOscillator{nullptr};

private:
    // A note's frequency, kept for the last note seen: the exponential is evaluated only when
    // the note's bits change.
    struct NoteFrequency
    {
        std::uint32_t noteBits = 0xffffffffu; // a NaN pattern: no clamped note has it
        double hz = 0.0;
    };

    double frequencyOf(float note, NoteFrequency& memo);
    void takeUpWaveformChange();
    void prepareSubOscillators(float rate);
    float nextNoise();

    // state (audio thread)
    NoteFrequency vco1Frequency, vco2Frequency, subFrequency;
    std::uint32_t waveformChangesTakenUp = 0;

    // Sub-oscillator hand-over. For the current rate a finished sub-oscillator of each waveform
    // waits here; a waveform change (any thread) only counts a request, and the audio thread
    // restarts the waiting one's phase and plays it. Nothing is built or freed on the way. The
    // one in use when the rate changes keeps its tables until replaced and is freed by the next
    // rate change or the destructor.
    std::unique_ptr<SubOscillator> preparedSubs[2];       // written by constructor/setSampleRate
    std::atomic<SubOscillator*> preparedSub[2]{};         // same objects, read by the audio thread
    std::unique_ptr<SubOscillator> retainedSub;           // constructor/setSampleRate only
    float preparedRate = 0.0f;                            // constructor/setSampleRate only
    std::atomic<std::uint32_t> waveformChangeRequests{0}; // parameter thread -> audio thread
};
