#include "engine/SimpleLimit.h"

#include "engine/WorkBufferStorage.h"

#include <algorithm>
#include <cmath>

namespace chunkware_simple
{
void SimpleLimit::FastEnvelope::updateCoefficient()
{
    coef = std::pow(0.01f, 1000.0f / (timeConstantMs * sampleRate));
}

SimpleLimit::SimpleLimit(float rate)
    : sampleRate(rate), peakHold(static_cast<int>(0.001f * rate)),
      attack(std::make_unique<FastEnvelope>(1.0f, rate)),
      release(std::make_unique<FastEnvelope>(10.0f, rate)), gainBuffer(1, defaultBlockSize),
      peakBuffer(1, defaultBlockSize), inputCopy(2, defaultBlockSize), rectified(2, defaultBlockSize)
{
    setAttackMs(1.0f);
    gainBuffer.clear();
    peakBuffer.clear();
    inputCopy.clear();
    rectified.clear();
}

void SimpleLimit::setThresholdDb(float dB)
{
    thresholdDb = dB;
    threshold = static_cast<float>(std::exp(static_cast<double>(dB) * 0.11512925464970228));
}

void SimpleLimit::setAttackMs(float ms)
{
    const float hold = ms * 0.001f * attack->getSampleRate();
    // A hold that no int can hold (not a number, or absurdly long) becomes 0.
    peakHold = std::abs(hold) < 2.0e9f ? static_cast<int>(hold) : 0;
    attack->setTimeConstant(ms);
}

void SimpleLimit::setReleaseMs(float ms)
{
    release->setTimeConstant(ms);
}

float SimpleLimit::getThresholdDb() const
{
    return thresholdDb;
}

int SimpleLimit::getPeakHoldSamples() const
{
    return peakHold;
}

void SimpleLimit::setLimiterSampleRate(float hz)
{
    attack->setSampleRate(hz);
    release->setSampleRate(hz);
}

void SimpleLimit::resetLimiterState()
{
    peakTimer = 0;
    maxPeak = threshold;
    env = threshold;
    cursor = 0;
    for (auto& line : delayLines)
        line.fill(0.0f);
}

void SimpleLimit::prepareLimiter(int n)
{
    n = juce::jmax(0, n);
    resizeWorkBuffer(gainBuffer, n);
    resizeWorkBuffer(peakBuffer, n);
    resizeWorkBuffer(inputCopy, n);
    resizeWorkBuffer(rectified, n);
}

void SimpleLimit::reserveBlockCapacity(int n)
{
    reserveWorkBuffer(gainBuffer, n);
    reserveWorkBuffer(peakBuffer, n);
    reserveWorkBuffer(inputCopy, n);
    reserveWorkBuffer(rectified, n);
}

void SimpleLimit::processLimiter(float* left, float* right, int n)
{
    // A block longer than the work buffers is limited in pieces: every step is per sample, so
    // the result is the same.
    const int capacity = juce::jmin(juce::jmin(gainBuffer.getNumSamples(), peakBuffer.getNumSamples()),
                                    juce::jmin(inputCopy.getNumSamples(), rectified.getNumSamples()));
    if (capacity <= 0)
        return;
    for (int start = 0; start < n; start += capacity)
        processChunk(left + start, right + start, juce::jmin(capacity, n - start));

    // Only a non-finite input can make the envelope non-finite; start afresh rather than
    // muting everything that follows.
    if (!std::isfinite(env))
        resetLimiterState();
}

void SimpleLimit::processChunk(float* left, float* right, int n) noexcept
{
    const float releaseCoef = release->getCoef();
    const auto hold = static_cast<unsigned>(peakHold);

    // Below the threshold, with the held peak at the threshold and the envelope resting where
    // a release step no longer moves it, every step of the envelope loop leaves the envelope and
    // the held peak as they are: the gain is constant and only the timer and lines move.
    const bool restingState = hold > 0 && static_cast<unsigned>(peakTimer) < hold && maxPeak == threshold &&
                              !(maxPeak > env) && (env - maxPeak) * releaseCoef + maxPeak == env;
    if (restingState && peaksAtMostThreshold(left, right, n))
    {
        delayAndScale(left, right, n, threshold / env);
        peakTimer = static_cast<int>((static_cast<unsigned>(peakTimer) + static_cast<unsigned>(n)) % hold);
        return;
    }

    envelopeLoop(left, right, n);
}

bool SimpleLimit::peaksAtMostThreshold(const float* left, const float* right, int n) noexcept
{
    // Every rectified sample at most the threshold: then there is no NaN either, and the block's
    // largest peak is at most the threshold however it is found.
    const float limit = threshold;
    int above = 0; // written as an integer "or" so that the loop becomes vector code
    for (int i = 0; i < n; ++i)
        above |= static_cast<int>(!(std::fabs(left[i]) <= limit)) |
                 static_cast<int>(!(std::fabs(right[i]) <= limit));
    if (above == 0)
        return true;

    // Otherwise decide exactly as the framework's vector routines find the largest peak (their
    // handling of a NaN depends on its place in the block).
    using FVO = juce::FloatVectorOperations;
    float* absL = rectified.getWritePointer(0);
    float* absR = rectified.getWritePointer(1);
    float* peak = peakBuffer.getWritePointer(0);
    FVO::abs(absL, left, n);
    FVO::abs(absR, right, n);
    FVO::max(peak, absL, absR, n);
    return FVO::findMaximum(peak, n) <= threshold;
}

void SimpleLimit::envelopeLoop(float* left, float* right, int n) noexcept
{
    // One pass: the peak of both channels, the held peak and the envelope, the look-ahead lines
    // and the gain, each sample through the same operations as the block-wise sequence
    // (rectify, channel maximum, envelope, delay, multiply). The channel maximum takes the
    // form of the framework's vector routine on its groups of four and of its plain loop on the
    // rest, so that even a NaN gives the same peak.
    //
    // The envelope recursion bounds this loop's speed: its state lives in locals for the block,
    // not in members that every store to the buffers would force back through memory; the rest
    // of each step runs in its shadow.
    const float attackCoef = attack->getCoef();
    const float releaseCoef = release->getCoef();
    const auto hold = static_cast<unsigned>(peakHold);
    float* lineL = delayLines[0].data();
    float* lineR = delayLines[1].data();
    const int groupedEnd = n - n % 4;

    unsigned timer = static_cast<unsigned>(peakTimer);
    float held = maxPeak;
    float envelope = env;
    int position = cursor;
    const float limit = threshold;
    for (int i = 0; i < n; ++i)
    {
        const float inL = left[i];
        const float inR = right[i];
        const float absL = std::fabs(inL);
        const float absR = std::fabs(inR);
        const float peak = i < groupedEnd ? (absL > absR ? absL : absR) : (absL < absR ? absR : absL);
        const float key = limit < peak ? peak : limit;

        timer += 1u;
        if (timer >= hold || key > held)
        {
            timer = 0;
            held = key;
        }

        const float c = held > envelope ? attackCoef : releaseCoef;
        envelope = (envelope - held) * c + held;
        const float gain = limit / envelope;

        const int readPos = (position - peakHold) & mask;
        const float outL = lineL[readPos];
        const float outR = lineR[readPos];
        lineL[position] = inL;
        lineR[position] = inR;
        position = (position + 1) & mask;

        left[i] = outL * gain;
        right[i] = outR * gain;
    }
    peakTimer = static_cast<int>(timer);
    maxPeak = held;
    env = envelope;
    cursor = position;
}

void SimpleLimit::delayAndScale(float* left, float* right, int n, float restingGain) noexcept
{
    // The lines are read peakHold samples behind the write position. A stretch that neither wraps
    // around a line end nor reaches a slot written within the same stretch (at most peakHold long,
    // and no longer than the rest of the line) is moved as whole runs: first the input goes into
    // the write slots, then the read slots, untouched by those writes, come out scaled. Each
    // output sample is the same single product line[read] * gain as sample by sample.
    const int lag = peakHold & mask;
    const int longest = lag == 0 ? 0 : juce::jmin(lag, lineLength - lag);
    float* lineL = delayLines[0].data();
    float* lineR = delayLines[1].data();

    int i = 0;
    while (i < n)
    {
        const int readPos = (cursor - peakHold) & mask;
        const int run = juce::jmin(n - i, longest, lineLength - cursor, lineLength - readPos);
        if (run <= 0)
        {
            // lag 0: the slot read is the one written, so read first
            const float outL = lineL[readPos];
            const float outR = lineR[readPos];
            lineL[cursor] = left[i];
            lineR[cursor] = right[i];
            cursor = (cursor + 1) & mask;
            left[i] = outL * restingGain;
            right[i] = outR * restingGain;
            ++i;
            continue;
        }

        std::copy(left + i, left + i + run, lineL + cursor);
        std::copy(right + i, right + i + run, lineR + cursor);
        for (int k = 0; k < run; ++k)
        {
            left[i + k] = lineL[readPos + k] * restingGain;
            right[i + k] = lineR[readPos + k] * restingGain;
        }
        cursor = (cursor + run) & mask;
        i += run;
    }
}
} // namespace chunkware_simple
