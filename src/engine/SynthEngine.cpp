/*
 * Renders a monophonic synth voice in stereo blocks, with note handling, pan and volume smoothing
 * and an optional output limiter. Note events and renderBlock run on the audio thread. Other
 * threads set atomic targets and flags, which the audio thread reads at the start of each chunk or
 * note event. Each chunk goes through the same path: the voice fills dry and wet channel 0,
 * mixToStereo pans both into the wet pair, the limiter processes that pair, and the wet pair is
 * scaled by volume into the output. Work buffers grow only through reserveBlockCapacity and
 * setBlockSize, so rendering itself never resizes them.
 */
#include "engine/SynthEngine.h"

#include "engine/WorkBufferStorage.h"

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
    noteStack = std::make_unique<NoteStack>();
    voice = std::make_unique<SynthVoice>(sampleRate);
    limiter = std::make_unique<chunkware_simple::SimpleLimit>(sampleRate);
    limiter->setAttackMs(limiterAttackMs);
    limiter->setReleaseMs(limiterReleaseMs);
    limiter->setThresholdDb(limiterThresholdDb);
    reserveComponentCapacity();

    panSmoother.reset(static_cast<double>(sampleRate), smootherRampSeconds);
    panSmoother.setTargetValue(0.5f);
    volumeSmoother.reset(static_cast<double>(sampleRate), smootherRampSeconds);
    volumeSmoother.setTargetValue(0.8f);
    // The atomic targets start equal to the smoothers' targets, so the first latch does not start
    // a ramp.
    panTarget.store(0.5f, std::memory_order_relaxed);
    volumeTarget.store(0.8f, std::memory_order_relaxed);
}

void SynthEngine::reserveComponentCapacity()
{
    voice->drive.reserveBlockCapacity(blockCapacity);
    limiter->reserveBlockCapacity(blockCapacity);
}

void SynthEngine::reserveBlockCapacity(int maxBlockSize)
{
    // Capacity only grows, and is capped at largestReservedBlock; a request at or below the
    // current capacity does nothing.
    const int samples = juce::jmin(maxBlockSize, largestReservedBlock);
    if (samples <= blockCapacity)
        return;
    blockCapacity = samples;
    reserveWorkBuffer(dryBuffer, blockCapacity);
    reserveWorkBuffer(wetBuffer, blockCapacity);
    reserveComponentCapacity();
}

void SynthEngine::latchSmootherTargets()
{
    panSmoother.setTargetValue(panTarget.load(std::memory_order_relaxed));
    volumeSmoother.setTargetValue(volumeTarget.load(std::memory_order_relaxed));
}

void SynthEngine::consumePendingNoteStackClear()
{
    // The acquire exchange pairs with the release store in setNotePriority, so the stack is
    // cleared on the thread that owns it and only once per request.
    if (noteStackClearPending.exchange(false, std::memory_order_acquire))
        noteStack->clear();
}

void SynthEngine::setNotePriority(int priority)
{
    notePriority.store(priority, std::memory_order_relaxed);
    noteStackClearPending.store(true, std::memory_order_release);
}

void SynthEngine::noteOn(float velocity, int note)
{
    consumePendingNoteStackClear();

    SynthVoice& v = *voice;
    v.velocity = velocity;

    const int top = noteStack->top();
    const bool keyWasHeld = top != NoteStack::noKey;
    const auto key = static_cast<std::int8_t>(note);

    switch (notePriority.load(std::memory_order_relaxed))
    {
    case Last:
        v.note = static_cast<float>(note);
        // Last priority always takes the note; re-pressing the key already on top is not pushed
        // again.
        if (note != top)
            noteStack->push(key);
        break;
    case High:
        if (!keyWasHeld || note > top)
        {
            v.note = static_cast<float>(note);
            noteStack->push(key);
        }
        break;
    case Low:
        if (!keyWasHeld || note < top)
        {
            v.note = static_cast<float>(note);
            noteStack->push(key);
        }
        break;
    // An unknown priority value ignores the note's pitch, but the velocity is still set and the
    // gates still open.
    default:
        break;
    }

    if (v.lfoResetOn.load(std::memory_order_relaxed))
        v.lfo.resetPhase();

    // Without a held key the envelopes always restart; with one, they restart only when both
    // retrigger and lastNotePriority are on, otherwise the change is legato.
    if (!keyWasHeld ||
        (v.retriggerOn.load(std::memory_order_relaxed) && v.lastNotePriority.load(std::memory_order_relaxed)))
    {
        v.env1.gateOn();
        v.env2.gateOn();
    }
}

void SynthEngine::noteOff(int note)
{
    consumePendingNoteStackClear();

    const int top = noteStack->remove(static_cast<std::int8_t>(note));
    // If keys are still held, the voice returns to the new top key without closing the gates.
    if (top != NoteStack::noKey)
    {
        voice->note = static_cast<float>(top);
    }
    else
    {
        voice->env1.gateOff();
        voice->env2.gateOff();
    }
}

void SynthEngine::renderBlock(float* left, float* right, int numSamples)
{
    // The processor sizes the work buffers before every block longer than they are; a longer
    // block given all the same is rendered in chunks that fit, never past their end.
    const int fits = juce::jmin(dryBuffer.getNumSamples(), wetBuffer.getNumSamples());
    numSamples = juce::jmax(0, numSamples);
    // Example: 1000 samples with room for 256 give chunks of 256, 256, 256 and 232. With no room
    // at all, one chunk of 0 is rendered.
    while (numSamples > fits && fits > 0)
    {
        renderChunk(left, right, fits);
        left += fits;
        right += fits;
        numSamples -= fits;
    }
    renderChunk(left, right, juce::jmin(numSamples, fits));
}

void SynthEngine::renderChunk(float* left, float* right, int numSamples)
{
    consumePendingNoteStackClear();
    latchSmootherTargets();

    // Volume and pan take one smoother step per chunk, so a ramp advances by chunks rather than by
    // samples.
    const float volume = volumeSmoother.getNextValue();

    float* dry0 = dryBuffer.getWritePointer(0);
    float* dry1 = dryBuffer.getWritePointer(1);
    float* wet0 = wetBuffer.getWritePointer(0);
    float* wet1 = wetBuffer.getWritePointer(1);

    float panModulation = 0.0f;
    voice->renderVoice(dry0, wet0, panModulation, numSamples);

    const float pan = juce::jlimit(0.0f, 1.0f, panSmoother.getNextValue() + panModulation);

    // A chunk of 0 still takes note clears and smoother steps and calls the voice; it returns
    // before mixing.
    if (numSamples <= 0)
        return;

    mixToStereo(dry0, dry1, wet0, wet1, 1.0f - pan, pan, numSamples);

    if (limiterOn.load(std::memory_order_relaxed))
        limiter->processLimiter(wet0, wet1, numSamples);

    using FVO = juce::FloatVectorOperations;
    FVO::copyWithMultiply(left, wet0, volume, numSamples);
    FVO::copyWithMultiply(right, wet1, volume, numSamples);
}

void SynthEngine::mixToStereo(const float* dry0, float* dry1, float* wet0, float* wet1, float dryGainLeft,
                              float dryGainRight, int n)
{
    // One pass instead of five over the block, each sample through the same operations in the
    // same order: the delay's equal-power split, then the linearly panned dry signal added on.
    // Channel 1 of the dry buffer keeps its copy of channel 0.
    const float wetGainLeft = delayWetGainLeft.load(std::memory_order_relaxed);
    const float wetGainRight = delayWetGainRight.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i)
    {
        const float dry = dry0[i];
        const float wet = wet0[i];
        dry1[i] = dry;
        // Example: pan 0.5 adds half the dry signal to each side. wet is held in a local, so
        // overwriting wet0 afterwards does not change the right channel.
        wet1[i] = wet * wetGainRight + dry * dryGainRight;
        wet0[i] = wet * wetGainLeft + dry * dryGainLeft;
    }
}

void SynthEngine::setTempo(float newBpm)
{
    bpm = newBpm;
    voice->delay->setTempo(newBpm);
}

void SynthEngine::setSampleRate(float newSampleRate)
{
    sampleRate = newSampleRate;
    // reset snaps each smoother to its target, so the newest targets are latched first.
    latchSmootherTargets();
    panSmoother.reset(static_cast<double>(sampleRate), smootherRampSeconds);
    volumeSmoother.reset(static_cast<double>(sampleRate), smootherRampSeconds);
    voice->setSampleRate(sampleRate);
}

void SynthEngine::setBlockSize(int numSamples)
{
    // Blocks at or below smallestResizedBlock keep the current buffers and the contents of the
    // drive and limiter.
    if (numSamples <= smallestResizedBlock)
        return;

    resizeWorkBuffer(dryBuffer, numSamples);
    resizeWorkBuffer(wetBuffer, numSamples);
    dryBuffer.clear();
    wetBuffer.clear();
    voice->drive.prepareDrive(numSamples);
    limiter->prepareLimiter(numSamples);
}
