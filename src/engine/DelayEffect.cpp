#include "engine/DelayEffect.h"

#include "engine/DenormalGuard.h"
#include "engine/SoftClip.h"

#include <algorithm>
#include <cmath>

namespace
{
bool isUsableRate(float rate)
{
    return rate >= 1.0f && std::isfinite(rate);
}
} // namespace

DelayEffect::DelayEffect(float rate) : sampleRate(isUsableRate(rate) ? rate : 44100.0f)
{
    allocateBuffer();
    timeSmoother = std::make_unique<OnePoleSmoother>(sampleRate, 0.33f);
    lowPass = std::make_unique<OnePoleFilter>(sampleRate);
    lowPass->setCutoffHighRange(1.0f);
    lowCut = std::make_unique<OnePoleFilter>(sampleRate);
    lowCut->setCutoffLowRange(0.0f);

    setDelayTime(0.3f);
    timeKeySetting = timeSetting.load(std::memory_order_relaxed);
    timeKeySync = syncOn.load(std::memory_order_relaxed);
    timeSeconds = timeFor(timeKeySetting, timeKeySync);
}

void DelayEffect::allocateBuffer()
{
    const float samples = std::floor(static_cast<float>(static_cast<double>(sampleRate) * 4.0));
    length = samples < 1.0f
                 ? 1
                 : (samples > static_cast<float>(maxLength) ? maxLength : static_cast<int>(samples));

    buffer.resize(length);
    buffer.fill(0.0f);
    bufferEnd = length;
    allpassState = 0.0f;
    writePos = length - 1;
}

void DelayEffect::setSampleRate(float newSampleRate)
{
    if (!isUsableRate(newSampleRate))
        return;
    sampleRate = newSampleRate;
    allocateBuffer();
}

void DelayEffect::clearBuffer()
{
    clearPending.store(true, std::memory_order_release);
}

void DelayEffect::beginBlock()
{
    if (clearPending.load(std::memory_order_relaxed) &&
        clearPending.exchange(false, std::memory_order_acquire))
        juce::FloatVectorOperations::clear(buffer.getRawDataPointer(), length);
}

float DelayEffect::timeFor(float setting, bool sync)
{
    float seconds;
    if (sync)
        seconds = setting;
    else
        seconds = 0.03f + (std::exp(setting * std::log(20.0f)) - 1.0f) / 19.0f * (1.0f - 0.03f);

    // never longer than the line (only settings beyond the parameter's range get there)
    return seconds > lineSeconds ? lineSeconds : seconds;
}

float DelayEffect::getTimeSeconds() const
{
    return timeFor(timeSetting.load(std::memory_order_relaxed), syncOn.load(std::memory_order_relaxed));
}

void DelayEffect::setDelayTime(float x)
{
    // a non-finite time would poison the smoother for good
    if (!std::isfinite(x))
        return;
    if (syncOn.load(std::memory_order_relaxed) && x >= lineSeconds)
        x = lineSeconds;
    timeSetting.store(x, std::memory_order_relaxed);
}

void DelayEffect::setSync(float x)
{
    const bool on = x > 0.0f;
    syncOn.store(on, std::memory_order_relaxed);

    // in sync mode the stored setting is at most the line length
    if (on)
    {
        float setting = timeSetting.load(std::memory_order_relaxed);
        while (setting >= lineSeconds &&
               !timeSetting.compare_exchange_weak(setting, lineSeconds, std::memory_order_relaxed))
        {
        }
    }
}

void DelayEffect::setTempo(float bpm)
{
    // The time is derived from the stored setting alone, so the tempo is only stored.
    tempo.store(bpm, std::memory_order_relaxed);
}

void DelayEffect::setFeedback(float x)
{
    if (!std::isfinite(x))
        return;
    feedback.store(x * x * 1.1f, std::memory_order_relaxed);
}

void DelayEffect::setModDepth(float x)
{
    modDepth.store(static_cast<float>(std::pow(static_cast<double>(x), 3.5)), std::memory_order_relaxed);
    modOn.store(x > 0.0f, std::memory_order_relaxed);
}

void DelayEffect::setModSource(float x)
{
    modFromLfo.store(x > 0.0f, std::memory_order_relaxed);
}

void DelayEffect::setLowCut(float x)
{
    lowCut->setCutoffLowRange(x);
}

void DelayEffect::setHighCut(float x)
{
    lowPassOn.store(x < 1.0f, std::memory_order_relaxed);
    lowPass->setCutoffHighRange(x);
}

void DelayEffect::setMix(float x)
{
    if (!std::isfinite(x))
        return;
    mix.store(x, std::memory_order_relaxed);
}

DelayEffect::Running DelayEffect::loadRunning() const
{
    return {timeSmoother->value, allpassState, lowCut->state, lowPass->state, writePos, currentTime};
}

void DelayEffect::storeRunning(const Running& running)
{
    timeSmoother->value = running.smoothedTime;
    allpassState = running.allpass;
    lowCut->state = running.lowCutState;
    lowPass->state = running.lowPassState;
    writePos = running.writePos;
    currentTime = running.currentTime;
}

float DelayEffect::processSample(float input, float lfo, float env1, float timeMod)
{
    Running running = loadRunning();
    const float out = step(input, readSettings(lfo, env1, timeMod), running);
    storeRunning(running);
    return out;
}

DelayEffect::StepSettings DelayEffect::readSettings(float lfo, float env1, float timeMod)
{
    // the time in seconds follows the settings as soon as they change
    const float setting = timeSetting.load(std::memory_order_relaxed);
    const bool sync = syncOn.load(std::memory_order_relaxed);
    if (setting != timeKeySetting || sync != timeKeySync)
    {
        timeKeySetting = setting;
        timeKeySync = sync;
        timeSeconds = timeFor(setting, sync);
    }

    // limits a modulated time; a NaN becomes the shortest time
    const auto limitTime = [](float t)
    { return t > minModulatedTime ? (t < maxModulatedTime ? t : maxModulatedTime) : minModulatedTime; };

    float target = timeSeconds;
    if (modOn.load(std::memory_order_relaxed))
    {
        target = timeSeconds + modDepth.load(std::memory_order_relaxed) *
                                   (modFromLfo.load(std::memory_order_relaxed) ? lfo : env1);
        if (timeMod != 0.0f)
            target = target + timeMod;
        target = limitTime(target);
    }
    else if (timeMod != 0.0f)
    {
        target = limitTime(timeSeconds + timeMod);
    }

    return {target, feedback.load(std::memory_order_relaxed), mix.load(std::memory_order_relaxed),
            lowPassOn.load(std::memory_order_relaxed)};
}

// The parts of a sample step, inlined into processSample and the block loop.

inline DelayEffect::ReadPosition DelayEffect::nextReadPosition(const StepSettings& settings, Running& running)
{
    running.currentTime = timeSmoother->next(settings.target, running.smoothedTime);

    // read position, kept inside the line whatever the time
    float d = running.currentTime * sampleRate;
    if (!(d >= 0.0f))
        d = 0.0f;
    else if (d > static_cast<float>(length))
        d = static_cast<float>(length);
    const int m = static_cast<int>(d);
    const float frac = d - static_cast<float>(m);
    return {m, 1.0f - frac};
}

inline float DelayEffect::readAndFeed(float input, ReadPosition position, const StepSettings& settings,
                                      Running& running, float& lineInput)
{
    const int m = position.whole;
    const float a = position.coefficient;
    int p = running.writePos - m;
    if (p < 0)
        p += length;
    int q = p - 1;
    if (q < 0)
        q += length;

    const float* line = buffer.getRawDataPointer();
    const float y = addDenormalGuard(a * line[p] + line[q] - a * running.allpass);
    running.allpass = y;

    // a non-finite input would poison the filters and the line
    const float in = std::isfinite(input) ? input : 0.0f;
    float s = settings.feedback * y + in;
    s = lowCut->processHighPass(s, running.lowCutState);
    if (settings.lowPassOn)
        s = lowPass->processLowPass(s, running.lowPassState);
    lineInput = s;
    return y;
}

inline void DelayEffect::advanceWritePosition(Running& running) const
{
    if (++running.writePos >= bufferEnd)
        running.writePos = 0;
}

inline float DelayEffect::step(float input, const StepSettings& settings, Running& running)
{
    float lineInput = 0.0f;
    const float y = readAndFeed(input, nextReadPosition(settings, running), settings, running, lineInput);
    buffer.getRawDataPointer()[running.writePos] = addDenormalGuard(softClip(lineInput));
    advanceWritePosition(running);
    return settings.mix * y;
}

void DelayEffect::writeSaturated(int start, const float* inputs, int count)
{
    // Two plain runs (before and after the line's end) that the compiler turns into vector code.
    float* line = buffer.getRawDataPointer();
    const int first = std::min(count, bufferEnd - start);
    for (int k = 0; k < first; ++k)
        line[start + k] = addDenormalGuard(softClip(inputs[k]));
    for (int k = first; k < count; ++k)
        line[k - first] = addDenormalGuard(softClip(inputs[k]));
}

void DelayEffect::processBlock(float* wet, int n, float lfo, float env1, float timeMod)
{
    // The settings are read again whenever one of them has been stored since the last read:
    // every sample sees the values a fresh read would give it, up to a store landing while
    // the sample is being computed, which takes effect from the next sample.
    Running running = loadRunning();
    std::uint32_t readAt = settingsChanges.load(std::memory_order_acquire);
    StepSettings settings = readSettings(lfo, env1, timeMod);

    // The saturator runs apart from the recursion: each sample's line input is kept and a run of
    // them is saturated and written at once. The writes are made before any read that could
    // reach one of their slots: with `pending` writes outstanding (the slots just behind the
    // write position), a whole-sample distance of 1..pending reads one of them, and so does the
    // full line length through the second interpolation tap. Every slot therefore holds the
    // same value when it is read as with a write after every sample.
    float lineInputs[saturatorRun];
    int pending = 0;
    int pendingStart = running.writePos;
    for (int i = 0; i < n; ++i)
    {
        const std::uint32_t changes = settingsChanges.load(std::memory_order_acquire);
        if (changes != readAt)
        {
            readAt = changes;
            settings = readSettings(lfo, env1, timeMod);
        }

        const ReadPosition position = nextReadPosition(settings, running);
        if (pending > 0 && (position.whole <= pending || position.whole >= length))
        {
            writeSaturated(pendingStart, lineInputs, pending);
            pending = 0;
            pendingStart = running.writePos;
        }

        const float y = readAndFeed(wet[i], position, settings, running, lineInputs[pending]);
        ++pending;
        advanceWritePosition(running);
        wet[i] = settings.mix * y;

        if (pending == saturatorRun)
        {
            writeSaturated(pendingStart, lineInputs, pending);
            pending = 0;
            pendingStart = running.writePos;
        }
    }
    if (pending > 0)
        writeSaturated(pendingStart, lineInputs, pending);
    storeRunning(running);
}
