#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// Attack-decay-sustain-release envelope made of one-pole segments. Each segment aims past its
// end point by a target ratio, so it is exponential and still reaches its end level in a finite
// number of samples. Segment lengths are sample counts: the envelope knows no sample rate.
//
// Threads: gateOn, gateOff and process run on the audio thread and take no lock. The setters
// may run on any thread; each holds this envelope's own (recursive) lock while it updates a
// rate, ratio or level together with the coefficient and offset that depend on it. The audio
// thread reads the coefficients, offsets and sustain level as relaxed atomics, so a change
// reaches the stage machine at the next sample.
class ExpADSR
{
public:
    enum Stage
    {
        idle = 0,
        attack = 1,
        decay = 2,
        sustain = 3,
        release = 4
    };

    ExpADSR();

    // Multiplier of a segment of `rate` samples that aims `ratio` past its end level.
    float calcCoef(float rate, float ratio);

    void setAttackRate(float samples);
    void setDecayRate(float samples);
    void setReleaseRate(float samples);
    void setSustainLevel(float level);
    void setTargetRatioA(float ratio);
    void setTargetRatioDR(float ratio);

    // Starts the attack from the current level (no reset to 0).
    void gateOn() noexcept { state = attack; }
    // Releases from the current level; an idle envelope stays idle.
    void gateOff() noexcept
    {
        if (state != idle)
            state = release;
    }

    // One step of the stage machine; returns the new level.
    float process() noexcept
    {
        // Idle and sustain hold the level: the most common stages, checked before the switch.
        if (state == idle || state == sustain)
            return output;

        switch (state)
        {
        case attack:
            output = output * attackCoef.load(std::memory_order_relaxed) +
                     attackBase.load(std::memory_order_relaxed);
            if (output >= 1.0f)
            {
                output = 1.0f;
                state = decay;
            }
            break;
        case decay:
        {
            output = output * decayCoef.load(std::memory_order_relaxed) +
                     decayBase.load(std::memory_order_relaxed);
            const float level = sustainLevel.load(std::memory_order_relaxed);
            if (output <= level)
            {
                output = level;
                state = sustain;
            }
            break;
        }
        case release:
            output = output * releaseCoef.load(std::memory_order_relaxed) +
                     releaseBase.load(std::memory_order_relaxed);
            if (output <= 0.0f)
            {
                output = 0.0f;
                state = idle;
            }
            break;
        default:
            break;
        }
        return output;
    }

    int getState() const noexcept { return state; }
    float getOutput() const noexcept { return output; }

    // Read-outs of the settings (any thread).
    float getAttackRate() const;
    float getDecayRate() const;
    float getReleaseRate() const;
    float getTargetRatioA() const;
    float getTargetRatioDR() const;
    float getSustainLevel() const noexcept { return sustainLevel.load(std::memory_order_relaxed); }
    float getAttackCoef() const noexcept { return attackCoef.load(std::memory_order_relaxed); }
    float getDecayCoef() const noexcept { return decayCoef.load(std::memory_order_relaxed); }
    float getReleaseCoef() const noexcept { return releaseCoef.load(std::memory_order_relaxed); }
    float getAttackBase() const noexcept { return attackBase.load(std::memory_order_relaxed); }
    float getDecayBase() const noexcept { return decayBase.load(std::memory_order_relaxed); }
    float getReleaseBase() const noexcept { return releaseBase.load(std::memory_order_relaxed); }

private:
    void updateAttack();
    void updateDecay();
    void updateRelease();

    // state (audio thread only)
    int state = idle;
    float output = 0.0f;

    // segment lengths in samples (written and read under the lock)
    float attackRate = 0.0f;
    float decayRate = 0.0f;
    float releaseRate = 0.0f;

    // coefficients (written under the lock by the setters, read by the audio thread)
    std::atomic<float> attackCoef{0.0f};
    std::atomic<float> decayCoef{0.0f};
    std::atomic<float> releaseCoef{0.0f};
    std::atomic<float> sustainLevel{0.9f};

    // target ratios (written and read under the lock)
    float targetRatioA = 0.3f;
    float targetRatioDR = 0.0001f;

    // segment offsets (written under the lock by the setters, read by the audio thread)
    std::atomic<float> attackBase{0.0f};
    std::atomic<float> decayBase{0.0f};
    std::atomic<float> releaseBase{0.0f};

    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE(ExpADSR)
};
