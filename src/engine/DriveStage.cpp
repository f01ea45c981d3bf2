/*
 * Turns a 0..1 drive setting into a wave-folding gain and applies it to blocks in place. setDrive
 * only stores the mapped amount; each processDrive call latches it into the linear smoother, takes
 * one smoothed step, and derives the pre-gain and output normaliser from that step. The block is
 * then split into chunks no longer than the work buffers. Each chunk is scaled into one buffer,
 * folded and shaped into the other, and copied back scaled by the normaliser. The buffers must be
 * sized by prepareDrive before any samples are processed.
 */
#include "engine/DriveStage.h"

#include "engine/WorkBufferStorage.h"

#include <cmath>

namespace
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
} // namespace

DriveStage::DriveStage() : preGainBuffer(1, defaultBlockSize), shapedBuffer(1, defaultBlockSize)
{
    preGainBuffer.clear();
    shapedBuffer.clear();
    driveSmoother.reset(44100.0, rampSeconds);
    driveSmoother.setTargetValue(1.0f);
}

void DriveStage::setDrive(float x)
{
    // 20^x gives 1..20, and the line below maps that onto 1..31. For example, x = 0.5 gives 4.472,
    // then 3.472 / 19 * 30 + 1 = 6.48.
    const float power = std::exp(x * std::log(20.0f));
    drive.store((power - 1.0f) / 19.0f * 30.0f + 1.0f, std::memory_order_relaxed);
}

void DriveStage::latchTarget() noexcept
{
    driveSmoother.setTargetValue(drive.load(std::memory_order_relaxed));
}

void DriveStage::setSampleRate(float hz)
{
    // The negated test also rejects NaN, so zero, negative, NaN and infinite rates leave
    // everything unchanged.
    if (!(hz > 0.0f) || !std::isfinite(hz))
        return;
    sampleRate = hz;
    // The smoother's reset jumps its current value to its target, so latching first starts the new
    // rate at the latest amount without a glide.
    latchTarget();
    // At 44100 Hz, 0.0005 s is about 22 steps; since processDrive takes one step per call, a glide
    // spans about 22 blocks.
    driveSmoother.reset(static_cast<double>(hz), rampSeconds);
}

void DriveStage::prepareDrive(int n)
{
    // A negative count becomes 0.
    n = juce::jmax(0, n);
    resizeWorkBuffer(preGainBuffer, n);
    resizeWorkBuffer(shapedBuffer, n);
    preGainBuffer.clear();
    shapedBuffer.clear();
}

void DriveStage::reserveBlockCapacity(int n)
{
    reserveWorkBuffer(preGainBuffer, n);
    reserveWorkBuffer(shapedBuffer, n);
}

void DriveStage::processDrive(float* samples, int n)
{
    latchTarget();
    const float amount = driveSmoother.getNextValue();
    const float preGain = amount * 0.1f * pi;
    // A full-scale input reaches preGain, so the normaliser is the inverse of its shaped value.
    // For amount 1, preGain is 0.314, which shapes to 0.36, giving norm 2.78. The clamp to pi/2
    // keeps norm near 1 once preGain passes the parabola's peak.
    const float norm = 1.0f / parabolicSine(juce::jlimit(0.01f, 1.5707964f, preGain));

    // A block longer than the work buffers is driven in pieces with the same amount.
    const int capacity = juce::jmin(preGainBuffer.getNumSamples(), shapedBuffer.getNumSamples());
    // Buffers that were never sized leave the samples untouched, but the smoother has still
    // advanced one step.
    if (capacity <= 0)
        return;
    // For example, n = 1200 with capacity 512 runs chunks of 512, 512 and 176, all with the same
    // amount.
    for (int start = 0; start < n; start += capacity)
        processChunk(samples + start, juce::jmin(capacity, n - start), preGain, norm);
}

void DriveStage::processChunk(float* samples, int n, float preGain, float norm) noexcept
{
    float* scaled = preGainBuffer.getWritePointer(0);
    float* shaped = shapedBuffer.getWritePointer(0);

    juce::FloatVectorOperations::copyWithMultiply(scaled, samples, preGain, n);
    for (int i = 0; i < n; ++i)
    {
        // one fold at most, chosen per sample as a selection (no branch), so the loop vectorises
        const float h = scaled[i];
        // One fold brings values within 3 pi of zero into -pi..pi; larger magnitudes stay outside
        // that range.
        const float folded = h < -pi ? h + twoPi : (h > pi ? h - twoPi : h);
        shaped[i] = parabolicSine(folded);
    }
    juce::FloatVectorOperations::copyWithMultiply(samples, shaped, norm, n);
}
