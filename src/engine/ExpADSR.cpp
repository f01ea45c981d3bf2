/*
 * Derives the envelope's per-segment multipliers and offsets, so that output * coef + base
 * converges on a point past the segment's end. Each setter stores its input under the lock and
 * then calls the update helper for each segment it affects. The lock is recursive, so helpers can
 * call calcCoef, which locks again. Defaults are set in the constructor with the sustain level
 * before the decay/release ratio, so the final decay offset sees 0.9.
 */
#include "engine/ExpADSR.h"

#include <cmath>

namespace
{
// Smallest target ratio: keeps ln((1 + ratio) / ratio) finite.
constexpr double smallestRatio = 1e-9;
} // namespace

ExpADSR::ExpADSR()
{
    const juce::ScopedLock sl(lock);
    setAttackRate(220.0f);
    setDecayRate(17608.0f);
    setReleaseRate(17608.0f);
    setSustainLevel(0.9f);
    setTargetRatioA(0.3f);
    setTargetRatioDR(0.0001f);
}

float ExpADSR::calcCoef(float rate, float ratio)
{
    const juce::ScopedLock sl(lock);
    const double r = static_cast<double>(ratio);
    // Solves coef^rate = r / (1 + r), so a segment from 0 aiming at 1 + r crosses 1 after rate
    // samples. For the default attack of 220 samples with ratio 0.3, coef = exp(-ln(4.333) / 220),
    // about 0.99336.
    return static_cast<float>(std::exp(-std::log((1.0 + r) / r) / static_cast<double>(rate)));
}

void ExpADSR::updateAttack()
{
    const float coef = calcCoef(attackRate, targetRatioA);
    attackCoef.store(coef, std::memory_order_relaxed);
    // The fixed point of output * coef + base is 1 + ratio. With the defaults, base = 1.3 *
    // 0.00664, about 0.0086.
    attackBase.store(
        static_cast<float>((1.0 + static_cast<double>(targetRatioA)) * (1.0 - static_cast<double>(coef))),
        std::memory_order_relaxed);
}

void ExpADSR::updateDecay()
{
    const float coef = calcCoef(decayRate, targetRatioDR);
    decayCoef.store(coef, std::memory_order_relaxed);
    const double level = static_cast<double>(sustainLevel.load(std::memory_order_relaxed));
    // The fixed point is sustain minus ratio. The coefficient is calibrated for a full unit drop,
    // so with sustain 0.9 and ratio 0.0001 the decay reaches sustain after about ln(1001) /
    // ln(10001), roughly 75%, of decayRate.
    decayBase.store(
        static_cast<float>((level - static_cast<double>(targetRatioDR)) * (1.0 - static_cast<double>(coef))),
        std::memory_order_relaxed);
}

void ExpADSR::updateRelease()
{
    const float coef = calcCoef(releaseRate, targetRatioDR);
    releaseCoef.store(coef, std::memory_order_relaxed);
    releaseBase.store(
        static_cast<float>(-static_cast<double>(targetRatioDR) * (1.0 - static_cast<double>(coef))),
        std::memory_order_relaxed);
}

void ExpADSR::setAttackRate(float samples)
{
    const juce::ScopedLock sl(lock);
    attackRate = samples;
    updateAttack();
}

void ExpADSR::setDecayRate(float samples)
{
    const juce::ScopedLock sl(lock);
    decayRate = samples;
    updateDecay();
}

void ExpADSR::setReleaseRate(float samples)
{
    const juce::ScopedLock sl(lock);
    releaseRate = samples;
    updateRelease();
}

void ExpADSR::setSustainLevel(float level)
{
    const juce::ScopedLock sl(lock);
    sustainLevel.store(level, std::memory_order_relaxed);
    // Only the offset depends on the level, so the stored coefficient is reused rather than
    // recomputed.
    const double coef = static_cast<double>(decayCoef.load(std::memory_order_relaxed));
    decayBase.store(
        static_cast<float>((static_cast<double>(level) - static_cast<double>(targetRatioDR)) * (1.0 - coef)),
        std::memory_order_relaxed);
}

void ExpADSR::setTargetRatioA(float ratio)
{
    const juce::ScopedLock sl(lock);
    // Zero or negative ratios become 1e-9, where ln((1 + r) / r) is about 20.7, keeping the
    // coefficient finite.
    if (static_cast<double>(ratio) < smallestRatio)
        ratio = static_cast<float>(smallestRatio);
    targetRatioA = ratio;
    updateAttack();
}

void ExpADSR::setTargetRatioDR(float ratio)
{
    const juce::ScopedLock sl(lock);
    if (static_cast<double>(ratio) < smallestRatio)
        ratio = static_cast<float>(smallestRatio);
    targetRatioDR = ratio;
    // Decay and release both use this ratio, so both are rebuilt.
    updateDecay();
    updateRelease();
}

float ExpADSR::getAttackRate() const
{
    // Rates and ratios are plain floats, so the getters read them under the same lock as the
    // setters.
    const juce::ScopedLock sl(lock);
    return attackRate;
}

float ExpADSR::getDecayRate() const
{
    const juce::ScopedLock sl(lock);
    return decayRate;
}

float ExpADSR::getReleaseRate() const
{
    const juce::ScopedLock sl(lock);
    return releaseRate;
}

float ExpADSR::getTargetRatioA() const
{
    const juce::ScopedLock sl(lock);
    return targetRatioA;
}

float ExpADSR::getTargetRatioDR() const
{
    const juce::ScopedLock sl(lock);
    return targetRatioDR;
}
