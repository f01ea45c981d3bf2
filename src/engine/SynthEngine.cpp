#include "engine/SynthEngine.h"

SynthEngine::SynthEngine(float rate) : sampleRate(rate)
{
    dryBuffer.setSize(2, initialWorkBufferSize);
    wetBuffer.setSize(2, initialWorkBufferSize);
    dryBuffer.clear();
    wetBuffer.clear();
    initEngine();
}

SynthEngine::~SynthEngine() = default;

void SynthEngine::initEngine()
{
    panSmoother.reset(static_cast<double>(sampleRate), smootherRampSeconds);
    panSmoother.setTargetValue(0.5f);
    volumeSmoother.reset(static_cast<double>(sampleRate), smootherRampSeconds);
    volumeSmoother.setTargetValue(0.8f);
    panTarget.store(0.5f, std::memory_order_relaxed);
    volumeTarget.store(0.8f, std::memory_order_relaxed);
}

void SynthEngine::latchSmootherTargets()
{
    panSmoother.setTargetValue(panTarget.load(std::memory_order_relaxed));
    volumeSmoother.setTargetValue(volumeTarget.load(std::memory_order_relaxed));
}

void SynthEngine::renderBlock(float* left, float* right, int numSamples)
{
    latchSmootherTargets();

    const float volume = volumeSmoother.getNextValue();

    float* dry0 = dryBuffer.getWritePointer(0);
    float* dry1 = dryBuffer.getWritePointer(1);
    float* wet0 = wetBuffer.getWritePointer(0);
    float* wet1 = wetBuffer.getWritePointer(1);

    float panModulation = 0.0f;
    if (numSamples > 0)
    {
        juce::FloatVectorOperations::clear(dry0, numSamples);
        juce::FloatVectorOperations::clear(wet0, numSamples);
    }

    const float pan = juce::jlimit(0.0f, 1.0f, panSmoother.getNextValue() + panModulation);

    if (numSamples <= 0)
        return;

    using FVO = juce::FloatVectorOperations;
    FVO::copyWithMultiply(wet1, wet0, delayWetGainRight.load(std::memory_order_relaxed), numSamples);
    FVO::multiply(wet0, delayWetGainLeft.load(std::memory_order_relaxed), numSamples);
    FVO::copy(dry1, dry0, numSamples);
    FVO::addWithMultiply(wet0, dry0, 1.0f - pan, numSamples);
    FVO::addWithMultiply(wet1, dry1, pan, numSamples);

    FVO::copyWithMultiply(left, wet0, volume, numSamples);
    FVO::copyWithMultiply(right, wet1, volume, numSamples);
}

void SynthEngine::setTempo(float newBpm)
{
    bpm = newBpm;
}

void SynthEngine::setSampleRate(float newSampleRate)
{
    sampleRate = newSampleRate;
    latchSmootherTargets();
    panSmoother.reset(static_cast<double>(sampleRate), smootherRampSeconds);
    volumeSmoother.reset(static_cast<double>(sampleRate), smootherRampSeconds);
}

void SynthEngine::setBlockSize(int numSamples)
{
    if (numSamples <= smallestResizedBlock)
        return;

    dryBuffer.setSize(2, numSamples, false, false, false);
    wetBuffer.setSize(2, numSamples, false, false, false);
    dryBuffer.clear();
    wetBuffer.clear();
}
