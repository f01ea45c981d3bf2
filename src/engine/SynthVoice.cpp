/*
 * Runs the instrument's one voice. renderVoice evaluates the two MIDI-modulation slots once per
 * block, then for each sample steps the envelopes, LFO, glide, oscillators, filter and VCA into
 * dry, and finally runs the drive and, when on, the delay over the whole block. The constructor
 * calls initVoice, which creates the owned components that setSampleRate and renderVoice
 * dereference. Filter integrators, the LFO countdown and the held LFO value carry over between
 * blocks.
 */
#include "engine/SynthVoice.h"

#include <cmath>

SynthVoice::SynthVoice(float rate) : sampleRate(rate)
{
    initVoice();
}

SynthVoice::~SynthVoice() = default;

void SynthVoice::initVoice()
{
    // Each call replaces the owned components, so their state is lost; env1, env2 and the drive
    // are plain members and are not rebuilt here.
    const float rate = sampleRate.load();
    oscillators = std::make_unique<OscillatorSection>(rate);
    filter = std::make_unique<FilterSection>(rate);
    gainSmoothers = std::make_unique<GainSmootherPair>(rate);
    lfo.setSampleRate(rate);
    glide = std::make_unique<GlideSmoother>(rate, 0.0f);
    delay = std::make_unique<DelayEffect>(rate);
    // Must come after the glide is created, because setPortamentoTime writes to it; a setting of 0
    // gives the shortest time, 0.01.
    setPortamentoTime(0.0f);
}

void SynthVoice::setSampleRate(float newSampleRate)
{
    sampleRate = newSampleRate;
    oscillators->setSampleRate(newSampleRate);
    filter->setSampleRate(newSampleRate);
    gainSmoothers->setSampleRate(newSampleRate);
    lfo.setSampleRate(newSampleRate);
    glide->setSampleRate(newSampleRate);
    drive.setSampleRate(newSampleRate);
    delay->setSampleRate(newSampleRate);
}

void SynthVoice::setPortamentoTime(float x)
{
    // The 2.5 power curve spreads out the low settings: 0 maps to 0.01, 1 maps to 60.0, and 0.5
    // maps to 0.177 × 59.99 + 0.01 ≈ 10.6.
    const auto curve = static_cast<float>(std::pow(static_cast<double>(x), 2.5));
    const auto time =
        static_cast<float>(static_cast<double>(curve) * 59.99000000022352 + 0.009999999776482582);
    glide->setTime(time);
}

void SynthVoice::updateModRouting()
{
    // A slot counts only when its source, target and depth are all nonzero; a target outside 6..11
    // still passes this test but adds nothing in ModulationSums::add.
    modSlot1Active = modSource1.load() != 0 && modTarget1.load() != 0 && modDepth1.load() != 0.0f;
    modSlot2Active = modSource2.load() != 0 && modTarget2.load() != 0 && modDepth2.load() != 0.0f;
}

float SynthVoice::sourceValue(int source) const
{
    switch (source)
    {
    case modSourceVelocity:
        return velocity;
    case modSourceLastController:
        // Controller values 0..127 scale to about 0..1 (127 × 0.00787401 ≈ 1.0); velocity is used
        // as stored.
        return static_cast<float>(lastControllerValue) * controllerScale;
    case modSourceAftertouch:
        return static_cast<float>(aftertouchValue) * controllerScale;
    case modSourceCc1:
        return static_cast<float>(cc1Value) * controllerScale;
    case modSourceCc2:
        return static_cast<float>(cc2Value) * controllerScale;
    default:
        return 0.0f;
    }
}

void SynthVoice::ModulationSums::add(int target, float amount)
{
    switch (target)
    {
    case modTargetVco1:
        vco1 += amount;
        break;
    case modTargetVco2:
        vco2 += amount;
        break;
    case modTargetVcf:
        vcf += amount;
        break;
    case modTargetVca:
        vca += amount;
        break;
    case modTargetPan:
        pan += amount;
        break;
    case modTargetDelayTime:
        delayTime += amount;
        break;
    default:
        break;
    }
}

SynthVoice::ModulationSums SynthVoice::evaluateModSlots() const
{
    ModulationSums sums;
    if (modSlot1Active.load(std::memory_order_relaxed))
        sums.add(modTarget1.load(std::memory_order_relaxed),
                 modDepth1.load(std::memory_order_relaxed) *
                     sourceValue(modSource1.load(std::memory_order_relaxed)));
    if (modSlot2Active.load(std::memory_order_relaxed))
        sums.add(modTarget2.load(std::memory_order_relaxed),
                 modDepth2.load(std::memory_order_relaxed) *
                     sourceValue(modSource2.load(std::memory_order_relaxed)));
    // Only the filter share is scaled: depth 0.5 from CC1 at 127 gives 0.5 on a VCO target but
    // 0.35 on the VCF.
    sums.vcf *= vcfModulationScale;
    return sums;
}

void SynthVoice::renderVoice(float* dry, float* wet, float& panModulation, int n)
{
    // Evaluated once per block, so a controller change takes effect from the next block on.
    const ModulationSums mod = evaluateModSlots();
    delay->beginBlock();

    // The components and the values that the note handling and the MIDI dispatch change only
    // between blocks, taken into locals: the loop's stores to the buffers would otherwise make
    // the compiler fetch them again every sample.
    OscillatorSection& osc = *oscillators;
    FilterSection& f = *filter;
    FilterCore& filterCore = f.core;
    GainSmootherPair& gains = *gainSmoothers;
    GlideSmoother& glider = *glide;
    const float targetNote = note;
    const float bend = pitchBend;
    const float noteVelocity = velocity;

    float e1 = 0.0f;
    float lfoValue = lfoHeldValue;
    int countdown = lfoCountdown;
    // The filter state is worked on in a local copy and written back after the loop; without the
    // write-back, every block would restart the filter from its old state.
    FilterCore::Integrators integrators = filterCore.getIntegrators();

    for (int i = 0; i < n; ++i)
    {
        e1 = env1.process();
        const float e2 = env2.process();

        lfo.advance();
        // The phase steps every sample but the table is read only every 128 samples; the countdown
        // is kept across blocks, so reads stay 128 samples apart whatever the block length.
        if (--countdown <= 0)
        {
            lfoValue = lfo.nextLfoValue();
            countdown = lfoReadPeriod;
        }
        const float lfoUni = lfoValue * 0.5f + 0.5f;

        const float pitch = glider.next(targetNote, portamentoOn.load(std::memory_order_relaxed));

        osc.setNotes(pitch);
        float s = osc.processOscillators(e1, e2, lfoValue, bend, mod.vco1, mod.vco2);

        float modulation = 0.0f;
        if (f.modOn.load(std::memory_order_relaxed))
        {
            const float source =
                f.modSourceLfo.load(std::memory_order_relaxed) == 0
                    ? e2 * (env2VelocityOn.load(std::memory_order_relaxed) ? noteVelocity : 1.0f)
                    : lfoUni;
            modulation = f.modDepth.load(std::memory_order_relaxed) * source;
        }
        // Key tracking is zero at note 72; at note 84 with full amount it adds 12 × 0.00195312 ≈
        // 0.023 to the 0..1 control.
        float control = f.cutoff.load(std::memory_order_relaxed) + modulation +
                        (pitch - 72.0f) * keyTrackScale * f.keyTrackAmount.load(std::memory_order_relaxed) +
                        mod.vcf;
        control = control < 0.0f ? 0.0f : (control > 1.0f ? 1.0f : control);

        filterCore.filterTick(control, s, integrators);

        const float gain =
            gains.applyVcaGain(e1, noteVelocity, mod.vca, env1VelocityOn.load(std::memory_order_relaxed));
        dry[i] = gain * s;
    }
    filterCore.setIntegrators(integrators);
    lfoCountdown = countdown;
    lfoHeldValue = lfoValue;

    // The drive runs on the dry block before the delay, so the delay's input is the driven signal.
    if (driveOn.load(std::memory_order_relaxed))
        drive.processDrive(dry, n);

    panModulation = mod.pan;

    if (delayOn.load(std::memory_order_relaxed))
    {
        // The delay takes the dry signal at half level, and its output is raised by 1.99; the e1
        // and lfoValue it receives are the values from the block's last sample.
        juce::FloatVectorOperations::copyWithMultiply(wet, dry, 0.5f, n);
        delay->processBlock(wet, n, lfoValue, e1, mod.delayTime);
        juce::FloatVectorOperations::multiply(wet, wetOutputGain, n);
    }
    else if (n > 0)
    {
        // With the delay off, wet is zeroed so the caller can always mix it.
        juce::FloatVectorOperations::clear(wet, n);
    }
}
