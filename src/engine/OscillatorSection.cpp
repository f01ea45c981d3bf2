/*
 * Turns the setters' 0..1 values into stored levels, shapes and semitones, and builds the
 * sub-oscillators for a rate. Each setter stores into SharedSetting fields that bump
 * settingsChanges; the audio thread compares that counter with settingsReadAt and reads all
 * settings again through readSettings only after a change. A waveform change only bumps
 * waveformChangeRequests, and swapInRequestedWaveform plays the prepared sub-oscillator matching
 * subWaveform. setSampleRate rebuilds the prepared pair for a new rate and keeps the one in use
 * alive in retainedSub.
 */
#include "engine/OscillatorSection.h"

#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// A level through decibels and back, as the level controls store it.
float throughDecibels(float gain)
{
    // Zero, negative and NaN gains give 0, so log10 never sees them.
    if (!(gain > 0.0f))
        return 0.0f;
    const double level = 20.0 * std::log10(static_cast<double>(gain));
    return static_cast<float>(std::pow(10.0, level / 20.0));
}

// Coarse tune: whole semitones -24..24 from a 0..1 setting, 0 at the centre.
float coarseSemitones(float x)
{
    // x 0.75 gives floor(24 x 0.25 / 0.5) = 12, x 1 gives 24, x 0.25 gives -12.
    if (x > 0.5f)
        return std::floor(24.0f * (x - 0.5f) / 0.5f);
    if (x < 0.5f)
        return std::floor(-24.0f * (0.5f - x) / 0.5f);
    return 0.0f;
}

// Bipolar level: 0.8 at either end, off at the centre; pulse-like right of the centre.
void applyLevel(float x, SharedSetting<float>& level, SharedSetting<bool>& active, OscCore& core)
{
    // Distance from the centre, 0..1: x 0.25 gives b 0.5, level 0.4 and the ramp-like shape 0.01.
    const float b = std::abs(x - 0.5f) * 2.0f;
    level.store(0.8f * b, relaxed);
    active.store(x != 0.5f, relaxed);
    core.shape.store(x > 0.5f ? 0.9f : 0.01f, relaxed);
}

float usableRate(float requested, float fallback)
{
    // A NaN fails the first test and takes the fallback as well.
    if (!(requested > 0.0f) || !std::isfinite(requested))
        return fallback;
    return requested < OscillatorSection::lowestSampleRate ? OscillatorSection::lowestSampleRate : requested;
}
} // namespace

OscillatorSection::OscillatorSection(float rate)
{
    // The defaults 0.25, 0.75 and 0.5 give VCO1 ramp-like and VCO2 pulse-like, both at level 0.4,
    // with the third source off.
    const float usable = usableRate(rate, fallbackSampleRate);
    sampleRate.store(usable, relaxed);
    invSampleRate.store(1.0f / usable, relaxed);

    prepareSubOscillators(usable);
    // Index 0 holds waveform 1, the square, which matches subWaveform's initial value.
    subOscillator.store(preparedSubs[0].get(), relaxed);

    setVco1Level(0.25f);
    setVco2Level(0.75f);
    setSubNoiseLevel(0.5f);
}

OscillatorSection::~OscillatorSection() = default;

void OscillatorSection::prepareSubOscillators(float rate)
{
    for (int i = 0; i < 2; ++i)
    {
        // Index i holds waveform i + 1; the release store lets the audio thread's acquire load see
        // a finished object.
        preparedSubs[i] = std::make_unique<SubOscillator>(rate, i + 1);
        preparedSub[i].store(preparedSubs[i].get(), std::memory_order_release);
    }
    preparedRate = rate;
}

void OscillatorSection::setSampleRate(float newSampleRate)
{
    if (!(newSampleRate > 0.0f) || !std::isfinite(newSampleRate))
        return;
    // The rate is already checked, so the fallback is never taken here; only the floor of
    // lowestSampleRate applies.
    const float rate = usableRate(newSampleRate, newSampleRate);

    // A waveform change not yet taken up belongs to the old rate.
    takeUpWaveformChange();

    sampleRate.store(rate, relaxed);
    invSampleRate.store(1.0f / rate, relaxed);

    SubOscillator* current = subOscillator.load(relaxed);
    current->setSampleRate(rate);

    // Same rate: the prepared pair stays, nothing is built or freed.
    if (rate == preparedRate)
        return;

    // Keep the sub-oscillator in use (its tables stay those of the old rate); free the rest.
    std::unique_ptr<SubOscillator> inUse;
    // The one in use may be a prepared one or the one retained from an earlier rate change; moving
    // it out first keeps it alive while the others are freed.
    for (auto& prepared : preparedSubs)
        if (prepared.get() == current)
            inUse = std::move(prepared);
    if (retainedSub.get() == current)
        inUse = std::move(retainedSub);
    // Any earlier retained one not in use is freed here.
    retainedSub = std::move(inUse);

    prepareSubOscillators(rate);
}

void OscillatorSection::setVco1Level(float x)
{
    if (std::isfinite(x))
        applyLevel(x, vco1Level, vco1Active, core1);
}

void OscillatorSection::setVco2Level(float x)
{
    if (std::isfinite(x))
        applyLevel(x, vco2Level, vco2Active, core2);
}

void OscillatorSection::setSubNoiseLevel(float x)
{
    if (!std::isfinite(x))
        return;

    // x 0.25 gives 0.8 x 0.25 x 2 = 0.4; x 1 gives 0.85 for noise.
    if (x < 0.5f)
    {
        noiseOn.store(0, relaxed);
        subLevel.store(throughDecibels(0.8f * (0.5f - x) * 2.0f), relaxed);
        subActive.store(true, relaxed);
    }
    else if (x > 0.5f)
    {
        noiseOn.store(1, relaxed);
        subLevel.store(throughDecibels(0.85f * (x - 0.5f) * 2.0f), relaxed);
        subActive.store(true, relaxed);
    }
    else
    {
        // noiseOn keeps its last value at the centre.
        subLevel.store(0.0f, relaxed);
        subActive.store(false, relaxed);
    }
}

void OscillatorSection::setVco1Coarse(float x)
{
    if (std::isfinite(x))
        vco1Coarse.store(coarseSemitones(x), relaxed);
}

void OscillatorSection::setVco2Coarse(float x)
{
    if (std::isfinite(x))
        vco2Coarse.store(coarseSemitones(x), relaxed);
}

void OscillatorSection::setSubWaveform(int waveform)
{
    // Any value other than square becomes the triangle.
    const int wave = waveform == SubOscillator::square ? SubOscillator::square : SubOscillator::triangle;
    subWaveform.store(wave, relaxed);
    // subGain follows noiseOn as it is at this call; setSubNoiseLevel leaves subGain unchanged.
    subGain.store(noiseOn.load(relaxed) == 1 ? 1.0f : (wave == SubOscillator::square ? 0.5f : 1.5f), relaxed);
    // Pairs with the acquire in takeUpWaveformChange; several requests before one sample lead to a
    // single swap to the latest waveform.
    waveformChangeRequests.fetch_add(1, std::memory_order_release);
}

void OscillatorSection::swapInRequestedWaveform(std::uint32_t requests)
{
    waveformChangesTakenUp = requests;

    // A newly built sub-oscillator starts at phase 0: the waiting one restarts there.
    const int wave = subWaveform.load(relaxed);
    // The square maps to index 0 and the triangle to index 1, as built by prepareSubOscillators.
    SubOscillator* next = preparedSub[wave == SubOscillator::square ? 0 : 1].load(std::memory_order_acquire);
    next->resetPhase();
    subOscillator.store(next, relaxed);
}

void OscillatorSection::computeFrequency(float note, std::uint32_t bits, NoteFrequency& memo)
{
    memo.noteBits = bits;
    const double clamped = static_cast<double>(clampNote(note));
    // exp((n - 69) x ln 2 / 12) is 2^((n - 69) / 12): note 81 gives 880 Hz.
    memo.hz = 440.0 * std::exp((clamped - 69.0) * 0.057762265);
}

void OscillatorSection::refreshSettings(std::uint32_t changes)
{
    // The counter is taken before the reads, so a store made during them bumps it again and causes
    // another read at the next sample.
    settingsReadAt = changes;
    readSettings(settings);
}

void OscillatorSection::readSettings(Settings& s)
{
    s.invSampleRate = invSampleRate.load();
    s.bendRange = bendRange.load();
    const float semis = transpose.load();

    // Fine 0.1, coarse 12 and transpose -2 give a tune of 10.1 semitones.
    s.vco1.tune = vco1Fine.load() + vco1Coarse.load() + semis;
    s.vco1.pitchDepth = vco1PitchDepth.load();
    s.vco1.pwDepth = vco1PwDepth.load();
    s.vco1.pulseWidth = vco1PulseWidth.load();
    s.vco1.level = vco1Level.load();
    s.vco1.modOn = vco1ModOn.load();
    s.vco1.fromLfo = vco1ModFromLfo.load();
    s.vco1.toPw = vco1ModToPw.load();
    s.vco1.active = vco1Active.load();

    s.vco2.tune = vco2Fine.load() + vco2Coarse.load() + semis;
    s.vco2.pitchDepth = vco2PitchDepth.load();
    s.vco2.pwDepth = vco2PwDepth.load();
    s.vco2.pulseWidth = vco2PulseWidth.load();
    s.vco2.level = vco2Level.load();
    s.vco2.modOn = vco2ModOn.load();
    s.vco2.fromLfo = vco2ModFromLfo.load();
    s.vco2.toPw = vco2ModToPw.load();
    s.vco2.active = vco2Active.load();

    s.subLevel = subLevel.load();
    s.subGain = subGain.load();
    s.syncOn = syncOn.load();
    s.subActive = subActive.load();
    // noiseOn is stored as 0 or 1 and becomes a bool here.
    s.noiseOn = noiseOn.load() != 0;
}
