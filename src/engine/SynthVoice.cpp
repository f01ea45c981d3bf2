#include "engine/SynthVoice.h"

#include <algorithm>
#include <cmath>

SynthVoice::SynthVoice(float rate) : sampleRate(rate)
{
    initVoice();
}

SynthVoice::~SynthVoice() = default;

void SynthVoice::initVoice()
{
    const float rate = sampleRate.load();
    oscillators = std::make_unique<OscillatorSection>(rate);
    filter = std::make_unique<FilterSection>(rate);
    gainSmoothers = std::make_unique<GainSmootherPair>(rate);
    lfo.setSampleRate(rate);
    glide = std::make_unique<GlideSmoother>(rate, 0.0f);
    delay = std::make_unique<DelayEffect>(rate);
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
    const auto curve = static_cast<float>(std::pow(static_cast<double>(x), 2.5));
    const auto time =
        static_cast<float>(static_cast<double>(curve) * 59.99000000022352 + 0.009999999776482582);
    glide->setTime(time);
}

void SynthVoice::updateModRouting()
{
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
    sums.vcf *= vcfModulationScale;
    return sums;
}

void SynthVoice::renderVoice(float* dry, float* wet, float& panModulation, int n)
{
    const ModulationSums mod = evaluateModSlots();
    delay->beginBlock();

    // The per-sample steps run stage by stage over chunks of the block: envelopes, LFO and
    // glide first, then the oscillators, then cutoff, filter and amplifier. No step reads state
    // that a later step of the same sample writes, so the samples are those of one loop that
    // runs every step per sample.
    float lastE1 = 0.0f;
    float lastLfo = lfoHeldValue;

    for (int start = 0; start < n; start += chunkSize)
    {
        const int count = std::min(chunkSize, n - start);
        renderControls(count);
        oscillators->processBlock(pitchChunk.data(), env1Chunk.data(), env2Chunk.data(), lfoChunk.data(),
                                  pitchBend, mod.vco1, mod.vco2, dry + start, count);
        filterAndAmplify(dry + start, count, mod);
        lastE1 = env1Chunk[static_cast<size_t>(count - 1)];
        lastLfo = lfoChunk[static_cast<size_t>(count - 1)];
    }

    if (n > 0)
        juce::FloatVectorOperations::clear(wet, n);

    if (driveOn.load(std::memory_order_relaxed))
        drive.processDrive(dry, n);

    panModulation = mod.pan;

    if (delayOn.load(std::memory_order_relaxed) && n > 0)
    {
        juce::FloatVectorOperations::copyWithMultiply(wet, dry, 0.5f, n);
        delay->processBlock(wet, n, lastLfo, lastE1, mod.delayTime);
        juce::FloatVectorOperations::multiply(wet, wetOutputGain, n);
    }
}

void SynthVoice::renderControls(int count)
{
    const bool glideOn = portamentoOn.load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i)
    {
        const auto k = static_cast<size_t>(i);
        env1Chunk[k] = env1.process();
        env2Chunk[k] = env2.process();

        lfo.advance();
        if (--lfoCountdown <= 0)
        {
            lfoHeldValue = lfo.nextLfoValue();
            lfoCountdown = lfoReadPeriod;
        }
        lfoChunk[k] = lfoHeldValue;

        pitchChunk[k] = glide->next(note, glideOn);
    }
}

void SynthVoice::filterAndAmplify(float* samples, int count, const ModulationSums& mod)
{
    FilterSection& f = *filter;
    const bool modOn = f.modOn.load(std::memory_order_relaxed);
    const bool fromLfo = f.modSourceLfo.load(std::memory_order_relaxed) != 0;
    const float depth = f.modDepth.load(std::memory_order_relaxed);
    const float cutoff = f.cutoff.load(std::memory_order_relaxed);
    const float keyTrackAmount = f.keyTrackAmount.load(std::memory_order_relaxed);
    const float env2Scale = env2VelocityOn.load(std::memory_order_relaxed) ? velocity : 1.0f;
    const bool useVelocity = env1VelocityOn.load(std::memory_order_relaxed);

    for (int i = 0; i < count; ++i)
    {
        const auto k = static_cast<size_t>(i);
        float modulation = 0.0f;
        if (modOn)
            modulation = depth * (fromLfo ? lfoChunk[k] * 0.5f + 0.5f : env2Chunk[k] * env2Scale);

        float control =
            cutoff + modulation + (pitchChunk[k] - 72.0f) * keyTrackScale * keyTrackAmount + mod.vcf;
        control = control < 0.0f ? 0.0f : (control > 1.0f ? 1.0f : control);

        float s = samples[i];
        filter->core.filterTick(control, s);
        samples[i] = gainSmoothers->applyVcaGain(env1Chunk[k], velocity, mod.vca, useVelocity) * s;
    }
}
