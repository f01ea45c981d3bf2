#pragma once

#include "engine/OscCore.h"
#include "engine/SharedSetting.h"
#include "engine/SubOscillator.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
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
//   or frees. Each setting is an atomic that also counts its stores (SharedSetting), so the
//   audio thread reads the settings again only after a change; a change sounds from the next
//   sample. A waveform change is a request that the audio thread takes up at its next sample.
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
    void setNotes(float note)
    {
        vco1Note = note;
        vco2Note = note;
    }

    // One output sample. env1, env2: envelope outputs 0..1; lfo: LFO value -1..1; bend: pitch
    // bend -1..1; vco1PitchMod, vco2PitchMod: MIDI pitch modulation (x 12 semitones).
    [[gnu::always_inline]] float processOscillators(float env1, float env2, float lfo, float bend,
                                                    float vco1PitchMod, float vco2PitchMod);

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

    // Counts every store to the settings below, so that the audio thread reads them again only
    // after a change (written by any thread, read by the audio thread).
    std::atomic<std::uint32_t> settingsChanges{0};

    // settings; written where marked, read by the audio thread
    SharedSetting<float> sampleRate{settingsChanges, 0.0f};    // prepare thread
    SharedSetting<float> invSampleRate{settingsChanges, 0.0f}; // prepare thread
    SharedSetting<bool> syncOn{settingsChanges, false};        // parameter thread
    SharedSetting<float> bendRange{settingsChanges, 12.0f};    // parameter thread: semitones per unit of bend
    SharedSetting<float> transpose{settingsChanges, 0.0f};  // parameter thread: semitones, both oscillators
    float vco1Note = 36.0f;                                 // audio thread
    SharedSetting<float> vco1Coarse{settingsChanges, 0.0f}; // parameter thread (setVco1Coarse)
    SharedSetting<float> vco1Fine{settingsChanges, 0.0f};   // parameter thread: semitones
    SharedSetting<float> vco1Level{settingsChanges, 0.0f};  // parameter thread (setVco1Level)
    SharedSetting<float> vco1PitchDepth{settingsChanges, 0.0f};  // parameter thread
    SharedSetting<float> vco1PwDepth{settingsChanges, 0.0f};     // parameter thread
    SharedSetting<float> vco1PulseWidth{settingsChanges, 0.5f};  // parameter thread: raw 0..1
    SharedSetting<bool> vco1ModOn{settingsChanges, false};       // parameter thread
    SharedSetting<bool> vco1ModFromLfo{settingsChanges, false};  // parameter thread: else ENV1
    SharedSetting<bool> vco1ModToPw{settingsChanges, false};     // parameter thread: else pitch
    SharedSetting<bool> vco1Active{settingsChanges, true};       // parameter thread (setVco1Level)
    float vco2Note = 36.0f;                                      // audio thread
    SharedSetting<float> vco2Coarse{settingsChanges, 0.0f};      // parameter thread (setVco2Coarse)
    SharedSetting<float> vco2Fine{settingsChanges, 0.0f};        // parameter thread: semitones
    SharedSetting<float> vco2Level{settingsChanges, 0.0f};       // parameter thread (setVco2Level)
    SharedSetting<float> vco2PitchDepth{settingsChanges, 0.0f};  // parameter thread
    SharedSetting<float> vco2PwDepth{settingsChanges, 0.0f};     // parameter thread
    SharedSetting<float> vco2PulseWidth{settingsChanges, 0.5f};  // parameter thread: raw 0..1
    SharedSetting<bool> vco2ModOn{settingsChanges, false};       // parameter thread
    SharedSetting<bool> vco2ModFromLfo{settingsChanges, false};  // parameter thread: else ENV2
    SharedSetting<bool> vco2ModToPw{settingsChanges, false};     // parameter thread: else pitch
    SharedSetting<bool> vco2Active{settingsChanges, true};       // parameter thread (setVco2Level)
    SharedSetting<float> subLevel{settingsChanges, 0.0f};        // parameter thread (setSubNoiseLevel)
    SharedSetting<std::int32_t> subWaveform{settingsChanges, 1}; // parameter thread (setSubWaveform)
    SharedSetting<float> subGain{settingsChanges, 0.5f};         // parameter thread (setSubWaveform)
    SharedSetting<std::int32_t> noiseOn{settingsChanges, 0};     // parameter thread (setSubNoiseLevel)
    SharedSetting<bool> subActive{settingsChanges, false};       // parameter thread (setSubNoiseLevel)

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
        std::uint32_t noteBits = 0x428a0000u; // note 69
        double hz = 440.0;
    };

    // One oscillator's settings as read for a sample or a block.
    struct VcoSettings
    {
        float tune = 0.0f; // fine + coarse + transpose, semitones
        float pitchDepth = 0.0f;
        float pwDepth = 0.0f;
        float pulseWidth = 0.5f;
        float level = 0.0f;
        bool modOn = false;
        bool fromLfo = false;
        bool toPw = false;
        bool active = false;
    };

    // All settings as read for a sample or a block, with the bend in semitones.
    struct Settings
    {
        float invSampleRate = 0.0f;
        float bendRange = 0.0f;
        VcoSettings vco1, vco2;
        float subLevel = 0.0f;
        float subGain = 0.0f;
        bool syncOn = false;
        bool subActive = false;
        bool noiseOn = false;
    };

    void readSettings(Settings& settings);
    void refreshSettings(std::uint32_t changes);
    // bendSemis: bendRange x the bend; pitchMod1, pitchMod2: the MIDI pitch modulations.
    [[gnu::always_inline]] float renderSample(const Settings& settings, float env1, float env2, float lfo,
                                              float bendSemis, float pitchMod1, float pitchMod2);
    static double frequencyOf(float note, NoteFrequency& memo);
    static void computeFrequency(float note, std::uint32_t bits, NoteFrequency& memo);
    void takeUpWaveformChange();
    void swapInRequestedWaveform(std::uint32_t requests);
    void prepareSubOscillators(float rate);
    float nextNoise();

    // Limits to 0..127; a NaN gives 0.
    static float clampNote(float note) { return note > 0.0f ? (note < 127.0f ? note : 127.0f) : 0.0f; }
    // Limits to -1..1; a NaN gives -1.
    static float clampBipolar(float x) { return x > -1.0f ? (x < 1.0f ? x : 1.0f) : -1.0f; }
    // Limits to 0..1; a NaN gives 0.
    static float clampUnit(float x) { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }

    // state (audio thread)
    NoteFrequency vco1Frequency, vco2Frequency, subFrequency;
    Settings settings;                          // as last read
    std::uint32_t settingsReadAt = 0xffffffffu; // settingsChanges when they were read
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

// The per-sample path, defined here so that the voice's sample loop inlines it: the calls
// themselves cost as much as a good part of the work. The rare slow paths (a new note
// frequency, new settings, a waveform change) stay out of line in the .cpp.

inline void OscillatorSection::takeUpWaveformChange()
{
    const std::uint32_t requests = waveformChangeRequests.load(std::memory_order_acquire);
    if (requests != waveformChangesTakenUp)
        swapInRequestedWaveform(requests);
}

inline double OscillatorSection::frequencyOf(float note, NoteFrequency& memo)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &note, sizeof bits);
    if (bits != memo.noteBits)
        computeFrequency(note, bits, memo);
    return memo.hz;
}

inline float OscillatorSection::nextNoise()
{
    const double q = noiseState * noiseState;
    const auto k = static_cast<long long>(std::floor(static_cast<float>(q)));
    const double d = q - static_cast<double>(k);
    noiseState = d + 19.0;
    return static_cast<float>(d - 0.5);
}

inline float OscillatorSection::renderSample(const Settings& st, float env1, float env2, float lfo,
                                             float bendSemis, float pitchMod1, float pitchMod2)
{
    // VCO1, and the sub-oscillator's reference note (VCO1 without its own pitch modulation).
    const VcoSettings& v1 = st.vco1;
    float pitch1 = 0.0f;
    float pw1 = 0.0f;
    float subNote = 0.0f;
    if (v1.modOn && !v1.toPw)
    {
        const float m = clampBipolar(v1.pitchDepth * (v1.fromLfo ? lfo : env1) + pitchMod1);
        pitch1 = m * 12.0f + vco1Note + v1.tune + bendSemis;
        pw1 = v1.pulseWidth;
        subNote = vco1Note + v1.tune + bendSemis;
    }
    else if (v1.modOn)
    {
        pitch1 = v1.tune + vco1Note + bendSemis;
        if (v1.fromLfo)
            pw1 = (clampBipolar(v1.pwDepth * lfo) * 0.5f + 0.5f) * 0.8f + 0.1f;
        else
            pw1 = clampUnit((v1.pulseWidth + env1) * v1.pwDepth) * 0.8f + 0.1f;
        subNote = pitch1;
    }
    else
    {
        pitch1 = v1.tune + vco1Note + bendSemis + 12.0f * pitchMod1;
        pw1 = v1.pulseWidth;
        subNote = pitch1;
    }

    if (st.syncOn && core1.wrapped)
        core2.reset();

    // VCO2: as VCO1 with ENV2, except that the envelope adds to the pulse-width setting.
    const VcoSettings& v2 = st.vco2;
    float pitch2 = 0.0f;
    float pw2 = 0.0f;
    if (v2.modOn && !v2.toPw)
    {
        const float m = clampBipolar(v2.pitchDepth * (v2.fromLfo ? lfo : env2) + pitchMod2);
        pitch2 = m * 12.0f + vco2Note + v2.tune + bendSemis;
        pw2 = v2.pulseWidth;
    }
    else if (v2.modOn)
    {
        pitch2 = v2.tune + vco2Note + bendSemis;
        if (v2.fromLfo)
            pw2 = (clampBipolar(v2.pwDepth * lfo) * 0.5f + 0.5f) * 0.8f + 0.1f;
        else
            pw2 = clampUnit(v2.pwDepth * env2 + v2.pulseWidth) * 0.8f + 0.1f;
    }
    else
    {
        pitch2 = v2.tune + vco2Note + bendSemis + 12.0f * pitchMod2;
        pw2 = v2.pulseWidth;
    }

    // Oscillator steps. VCO1's increment is formed in single precision, VCO2's in double.
    const float inv = st.invSampleRate;
    const bool step1 = st.syncOn ? (v1.active || v2.active) : v1.active;
    float a1 = 0.0f;
    float a2 = 0.0f;
    if (step1)
    {
        const float inc1 = static_cast<float>(frequencyOf(pitch1, vco1Frequency)) * inv;
        a1 += core1.tick(inc1, pw1, false);
    }
    if (v2.active)
    {
        const float inc2 = static_cast<float>(frequencyOf(pitch2, vco2Frequency) * static_cast<double>(inv));
        const bool restart = st.syncOn && core1.phase == 0.0f;
        a2 += core2.tick(inc2, pw2, restart);
    }

    // Third source: noise, or the sub-oscillator one octave below the reference note.
    float s = 0.0f;
    if (st.subActive)
    {
        if (st.noiseOn)
        {
            s = nextNoise();
        }
        else
        {
            const double subHz =
                subNote == pitch1 ? frequencyOf(pitch1, vco1Frequency) : frequencyOf(subNote, subFrequency);
            SubOscillator* sub = subOscillator.load(std::memory_order_relaxed);
            sub->setFrequency(static_cast<float>(subHz * 0.5));
            s = sub->tick();
        }
    }

    return v1.level * a1 + v2.level * a2 + st.subLevel * s * st.subGain;
}

inline float OscillatorSection::processOscillators(float env1, float env2, float lfo, float bend,
                                                   float vco1PitchMod, float vco2PitchMod)
{
    takeUpWaveformChange();
    const std::uint32_t changes = settingsChanges.load(std::memory_order_acquire);
    if (changes != settingsReadAt)
        refreshSettings(changes);
    return renderSample(settings, env1, env2, lfo, settings.bendRange * bend, vco1PitchMod, vco2PitchMod);
}
