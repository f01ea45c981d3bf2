#pragma once

#include "engine/DelayEffect.h"
#include "engine/DriveStage.h"
#include "engine/ExpADSR.h"
#include "engine/FilterSection.h"
#include "engine/GainSmootherPair.h"
#include "engine/GlideSmoother.h"
#include "engine/OscillatorSection.h"
#include "engine/TableLFO.h"

#include <atomic>
#include <memory>

// The instrument's single voice: per block the two MIDI-modulation slots, then per sample the
// envelopes, LFO, glide, oscillators, filter and amplifier into the dry buffer; then the drive
// and the delay over the whole block.
//
// Threads: the render, the note handling and the MIDI dispatch run on the audio thread. The
// fields marked "parameter thread" are written by the parameter dispatch from whatever thread
// changes a parameter; the render reads them once per block or once per sample.
class SynthVoice
{
public:
    explicit SynthVoice(float sampleRate);
    ~SynthVoice();

    void initVoice();
    void setSampleRate(float newSampleRate);
    void setPortamentoTime(float x);
    void updateModRouting();

    // Renders n samples: dry gets the mono voice after the drive, wet the delay's output (zeros
    // while the delay is off). Returns the block's MIDI pan modulation in panModulation.
    void renderVoice(float* dry, float* wet, float& panModulation, int n);

    enum ModSource
    {
        modSourceNone = 0,
        modSourceVelocity = 1,
        modSourceLastController = 2,
        modSourceAftertouch = 3,
        modSourceCc1 = 4,
        modSourceCc2 = 5
    };

    enum ModTarget
    {
        modTargetNone = 5,
        modTargetVco1 = 6,
        modTargetVco2 = 7,
        modTargetVcf = 8,
        modTargetVca = 9,
        modTargetPan = 10,
        modTargetDelayTime = 11
    };

    static constexpr float controllerScale = 0.00787401f; // close to 1/127
    static constexpr int lfoReadPeriod = 128;
    static constexpr float keyTrackScale = 0.00195312f;
    static constexpr float vcfModulationScale = 0.7f;
    static constexpr float wetOutputGain = 1.99f;

    // settings
    std::atomic<float> sampleRate;            // preparation thread -> parameter thread
    float pitchBend = 0.0f;                   // audio thread (MIDI)
    std::atomic<bool> portamentoOn{false};    // parameter thread
    float note = 36.0f;                       // audio thread (notes)
    std::atomic<bool> lfoResetOn{false};      // parameter thread
    std::atomic<bool> retriggerOn{false};     // parameter thread
    std::atomic<bool> env1VelocityOn{false};  // parameter thread
    std::atomic<bool> env2VelocityOn{false};  // parameter thread
    std::atomic<bool> delayOn{false};         // parameter thread
    std::atomic<bool> driveOn{false};         // parameter thread
    std::atomic<bool> lastNotePriority{true}; // parameter thread

    // MIDI modulation slots (parameter thread; read once per block)
    std::atomic<bool> modSlot1Active{false};
    std::atomic<bool> modSlot2Active{false};
    std::atomic<int> modSource1{0};
    std::atomic<int> modSource2{0};
    std::atomic<int> modTarget1{0};
    std::atomic<int> modTarget2{0};
    std::atomic<float> modDepth1{0.0f};
    std::atomic<float> modDepth2{0.0f};
    std::atomic<int> cc1Number{0};
    std::atomic<int> cc2Number{0};

    // controller state (audio thread: MIDI dispatch and note handling)
    int lastControllerValue = 0;
    int aftertouchValue = 0;
    int cc1Value = 0;
    int cc2Value = 0;
    float velocity = 0.0f;

    // LFO read-out (audio thread)
    int lfoCountdown = 256;
    float lfoHeldValue = 0.0f;

    // components
    ExpADSR env1;
    ExpADSR env2;
    std::unique_ptr<OscillatorSection> oscillators;
    std::unique_ptr<FilterSection> filter;
    std::unique_ptr<GainSmootherPair> gainSmoothers;
    TableLFO lfo;
    std::unique_ptr<GlideSmoother> glide;
    std::unique_ptr<DelayEffect> delay;
    DriveStage drive;

private:
    struct ModulationSums
    {
        float vco1 = 0.0f, vco2 = 0.0f, vcf = 0.0f, vca = 0.0f, pan = 0.0f, delayTime = 0.0f;
        void add(int target, float amount);
    };

    float sourceValue(int source) const;
    ModulationSums evaluateModSlots() const;

    JUCE_DECLARE_NON_COPYABLE(SynthVoice)
};
