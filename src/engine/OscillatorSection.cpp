#include "engine/OscillatorSection.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// Limits to 0..127; a NaN gives 0.
float clampNote(float note)
{
    return note > 0.0f ? (note < 127.0f ? note : 127.0f) : 0.0f;
}

// Limits to -1..1; a NaN gives -1.
float clampBipolar(float x)
{
    return x > -1.0f ? (x < 1.0f ? x : 1.0f) : -1.0f;
}

// Limits to 0..1; a NaN gives 0.
float clampUnit(float x)
{
    return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
}

// A level through decibels and back, as the level controls store it.
float throughDecibels(float gain)
{
    if (!(gain > 0.0f))
        return 0.0f;
    const double level = 20.0 * std::log10(static_cast<double>(gain));
    return static_cast<float>(std::pow(10.0, level / 20.0));
}

// Coarse tune: whole semitones -24..24 from a 0..1 setting, 0 at the centre.
float coarseSemitones(float x)
{
    if (x > 0.5f)
        return std::floor(24.0f * (x - 0.5f) / 0.5f);
    if (x < 0.5f)
        return std::floor(-24.0f * (0.5f - x) / 0.5f);
    return 0.0f;
}

// Bipolar level: 0.8 at either end, off at the centre; pulse-like right of the centre.
void applyLevel(float x, SharedSetting<float>& level, SharedSetting<bool>& active, OscCore& core)
{
    const float b = std::abs(x - 0.5f) * 2.0f;
    level.store(0.8f * b, relaxed);
    active.store(x != 0.5f, relaxed);
    core.shape.store(x > 0.5f ? 0.9f : 0.01f, relaxed);
}

float usableRate(float requested, float fallback)
{
    if (!(requested > 0.0f) || !std::isfinite(requested))
        return fallback;
    return requested < OscillatorSection::lowestSampleRate ? OscillatorSection::lowestSampleRate : requested;
}
} // namespace

OscillatorSection::OscillatorSection(float rate)
{
    const float usable = usableRate(rate, fallbackSampleRate);
    sampleRate.store(usable, relaxed);
    invSampleRate.store(1.0f / usable, relaxed);

    prepareSubOscillators(usable);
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
        preparedSubs[i] = std::make_unique<SubOscillator>(rate, i + 1);
        preparedSub[i].store(preparedSubs[i].get(), std::memory_order_release);
    }
    preparedRate = rate;
}

void OscillatorSection::setSampleRate(float newSampleRate)
{
    if (!(newSampleRate > 0.0f) || !std::isfinite(newSampleRate))
        return;
    const float rate = usableRate(newSampleRate, newSampleRate);

    // A waveform change not yet taken up belongs to the old rate.
    takeUpWaveformChange();

    sampleRate.store(rate, relaxed);
    invSampleRate.store(1.0f / rate, relaxed);

    SubOscillator* current = subOscillator.load(relaxed);
    current->setSampleRate(rate);

    if (rate == preparedRate)
        return;

    // Keep the sub-oscillator in use (its tables stay those of the old rate); free the rest.
    std::unique_ptr<SubOscillator> inUse;
    for (auto& prepared : preparedSubs)
        if (prepared.get() == current)
            inUse = std::move(prepared);
    if (retainedSub.get() == current)
        inUse = std::move(retainedSub);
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
    const int wave = waveform == SubOscillator::square ? SubOscillator::square : SubOscillator::triangle;
    subWaveform.store(wave, relaxed);
    subGain.store(noiseOn.load(relaxed) == 1 ? 1.0f : (wave == SubOscillator::square ? 0.5f : 1.5f), relaxed);
    waveformChangeRequests.fetch_add(1, std::memory_order_release);
}

void OscillatorSection::takeUpWaveformChange()
{
    const std::uint32_t requests = waveformChangeRequests.load(std::memory_order_acquire);
    if (requests == waveformChangesTakenUp)
        return;
    waveformChangesTakenUp = requests;

    // A newly built sub-oscillator starts at phase 0: the waiting one restarts there.
    const int wave = subWaveform.load(relaxed);
    SubOscillator* next = preparedSub[wave == SubOscillator::square ? 0 : 1].load(std::memory_order_acquire);
    next->resetPhase();
    subOscillator.store(next, relaxed);
}

double OscillatorSection::frequencyOf(float note, NoteFrequency& memo)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &note, sizeof bits);
    if (bits != memo.noteBits)
    {
        memo.noteBits = bits;
        const double clamped = static_cast<double>(clampNote(note));
        memo.hz = 440.0 * std::exp((clamped - 69.0) * 0.057762265);
    }
    return memo.hz;
}

float OscillatorSection::nextNoise()
{
    const double q = noiseState * noiseState;
    const auto k = static_cast<long long>(std::floor(static_cast<float>(q)));
    const double d = q - static_cast<double>(k);
    noiseState = d + 19.0;
    return static_cast<float>(d - 0.5);
}

void OscillatorSection::readSettings(Settings& s)
{
    s.invSampleRate = invSampleRate.load();
    s.bendRange = bendRange.load();
    const float semis = transpose.load();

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
    s.noiseOn = noiseOn.load() != 0;
}

void OscillatorSection::applyInputs(Settings& s, float bend, float vco1PitchMod, float vco2PitchMod)
{
    s.bendSemitones = s.bendRange * bend;
    s.vco1.pitchMod = vco1PitchMod;
    s.vco2.pitchMod = vco2PitchMod;
}

// Inlined into both entry points: the per-sample call overhead is a large part of its cost.
inline float OscillatorSection::renderSample(const Settings& st, float env1, float env2, float lfo)
{
    const float bendSemis = st.bendSemitones;

    // VCO1, and the sub-oscillator's reference note (VCO1 without its own pitch modulation).
    const VcoSettings& v1 = st.vco1;
    float pitch1 = 0.0f;
    float pw1 = 0.0f;
    float subNote = 0.0f;
    if (v1.modOn && !v1.toPw)
    {
        const float m = clampBipolar(v1.pitchDepth * (v1.fromLfo ? lfo : env1) + v1.pitchMod);
        pitch1 = m * 12.0f + vco1Note + v1.tune + bendSemis;
        pw1 = v1.pulseWidth;
        subNote = vco1Note + v1.tune + bendSemis;
    }
    else if (v1.modOn)
    {
        pitch1 = v1.tune + vco1Note + bendSemis;
        if (v1.fromLfo)
            pw1 = (clampBipolar(v1.pwDepth * lfo) * 0.5f + 0.5f) * 0.8f + 0.1f;
        else
            pw1 = clampUnit((v1.pulseWidth + env1) * v1.pwDepth) * 0.8f + 0.1f;
        subNote = pitch1;
    }
    else
    {
        pitch1 = v1.tune + vco1Note + bendSemis + 12.0f * v1.pitchMod;
        pw1 = v1.pulseWidth;
        subNote = pitch1;
    }

    if (st.syncOn && core1.wrapped)
        core2.reset();

    // VCO2: as VCO1 with ENV2, except that the envelope adds to the pulse-width setting.
    const VcoSettings& v2 = st.vco2;
    float pitch2 = 0.0f;
    float pw2 = 0.0f;
    if (v2.modOn && !v2.toPw)
    {
        const float m = clampBipolar(v2.pitchDepth * (v2.fromLfo ? lfo : env2) + v2.pitchMod);
        pitch2 = m * 12.0f + vco2Note + v2.tune + bendSemis;
        pw2 = v2.pulseWidth;
    }
    else if (v2.modOn)
    {
        pitch2 = v2.tune + vco2Note + bendSemis;
        if (v2.fromLfo)
            pw2 = (clampBipolar(v2.pwDepth * lfo) * 0.5f + 0.5f) * 0.8f + 0.1f;
        else
            pw2 = clampUnit(v2.pwDepth * env2 + v2.pulseWidth) * 0.8f + 0.1f;
    }
    else
    {
        pitch2 = v2.tune + vco2Note + bendSemis + 12.0f * v2.pitchMod;
        pw2 = v2.pulseWidth;
    }

    // Oscillator steps. VCO1's increment is formed in single precision, VCO2's in double.
    const float inv = st.invSampleRate;
    const bool step1 = st.syncOn ? (v1.active || v2.active) : v1.active;
    float a1 = 0.0f;
    float a2 = 0.0f;
    if (step1)
    {
        const float inc1 = static_cast<float>(frequencyOf(pitch1, vco1Frequency)) * inv;
        a1 += core1.tick(inc1, pw1, false);
    }
    if (v2.active)
    {
        const float inc2 = static_cast<float>(frequencyOf(pitch2, vco2Frequency) * static_cast<double>(inv));
        const bool restart = st.syncOn && core1.phase == 0.0f;
        a2 += core2.tick(inc2, pw2, restart);
    }

    // Third source: noise, or the sub-oscillator one octave below the reference note.
    float s = 0.0f;
    if (st.subActive)
    {
        if (st.noiseOn)
        {
            s = nextNoise();
        }
        else
        {
            const double subHz =
                subNote == pitch1 ? frequencyOf(pitch1, vco1Frequency) : frequencyOf(subNote, subFrequency);
            SubOscillator* sub = subOscillator.load(relaxed);
            sub->setFrequency(static_cast<float>(subHz * 0.5));
            s = sub->tick();
        }
    }

    return v1.level * a1 + v2.level * a2 + st.subLevel * s * st.subGain;
}

float OscillatorSection::processOscillators(float env1, float env2, float lfo, float bend, float vco1PitchMod,
                                            float vco2PitchMod)
{
    takeUpWaveformChange();
    const std::uint32_t changes = settingsChanges.load(std::memory_order_acquire);
    if (changes != settingsReadAt)
    {
        settingsReadAt = changes;
        readSettings(settings);
    }
    applyInputs(settings, bend, vco1PitchMod, vco2PitchMod);
    return renderSample(settings, env1, env2, lfo);
}

void OscillatorSection::processBlock(const float* notes, const float* env1, const float* env2,
                                     const float* lfo, float bend, float vco1PitchMod, float vco2PitchMod,
                                     float* out, int n)
{
    takeUpWaveformChange();
    const std::uint32_t changes = settingsChanges.load(std::memory_order_acquire);
    if (changes != settingsReadAt)
    {
        settingsReadAt = changes;
        readSettings(settings);
    }
    applyInputs(settings, bend, vco1PitchMod, vco2PitchMod);
    const Settings blockSettings = settings;
    for (int i = 0; i < n; ++i)
    {
        vco1Note = notes[i];
        vco2Note = notes[i];
        out[i] = renderSample(blockSettings, env1[i], env2[i], lfo[i]);
    }
}
