/*
 * Turns each parameter change into engine settings. parameterChanged compares the parameter ID
 * against one chain of string matches and writes the oscillator, filter, envelope, LFO, delay,
 * voice or engine setting it governs, with the helpers in the anonymous namespace converting the
 * value into the unit each setting takes. Values arrive in each parameter's own range. The handler
 * is called once with each default during createParameters and afterwards for every change its
 * forwarder passes on. An ID that matches no branch changes nothing.
 */
#include "core/TarvikAudioProcessor.h"

#include "engine/EngineMath.h"

#include <cmath>

// Parameter changes into the engine. Runs on whichever thread changed the parameter (the
// host's automation or audio thread, or the message thread); every handler is a few
// arithmetic operations and atomic field writes or setter calls that neither allocate nor
// lock (the envelope setters take the envelope's own lock, which the render never takes).

namespace
{
// Exactly 0.5 gives no detuning. The lower call uses the upper call's targets negated, with 0.0 in
// place of 1.0 as the far end.
float fineTuneSemitones(float v)
{
    if (v > 0.5f)
        return static_cast<float>(
            mapWithSkew(static_cast<double>(v), 0.5, 1.0, 0.009999999776482582, 2.0, 1.0));
    if (v < 0.5f)
        return static_cast<float>(
            mapWithSkew(static_cast<double>(v), 0.5, 0.0, -0.009999999776482582, -2.0, 1.0));
    return 0.0f;
}

// A power curve in seconds: v = 0 gives about 0.005 s and v = 1 gives 19.995 + 0.005 = 20 s, and
// the high exponent keeps most of the travel on short times.
float envelopeSeconds(float v)
{
    const auto curve = static_cast<float>(std::pow(static_cast<double>(v), 5.769999980926514));
    return static_cast<float>(static_cast<double>(curve) * 19.99500000011176 + 0.004999999888241291);
}

// The square root of v is spread over -40..0 dB and then turned into gain. v = 1 gives 0 dB and
// gain 1; v = 0.25 gives r = 0.5, -20 dB and gain 0.1; v = 0 gives -40 dB and gain 0.01, not
// silence.
float masterVolumeGain(float v)
{
    const auto r = static_cast<float>(std::sqrt(static_cast<double>(v)));
    const float levelDb = (r - 0.0f) * 40.0f - 40.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(levelDb) * 0.05));
}

// The magnitude is squared, and the result is negated below centre; exactly 0.5 gives zero depth.
float midiModDepth(float v)
{
    if (v > 0.5f)
    {
        const auto d = static_cast<float>(mapWithSkew(static_cast<double>(v), 0.5, 1.0, 0.01, 1.0, 1.0));
        return d * d;
    }
    if (v < 0.5f)
    {
        const auto d = static_cast<float>(mapWithSkew(static_cast<double>(v), 0.5, 0.0, 0.01, 1.0, 1.0));
        return -(d * d);
    }
    return 0.0f;
}

// Divides and multiplies by 6 and then truncates toward zero, so 2.7 gives index 2.
int midiModSourceIndex(float v)
{
    const float s = v / 6.0f;
    return static_cast<int>(s * 6.0f);
}

// The clamp keeps the index in 5..11: 0 or less gives 5, and 7 or more gives 0.99 * 7 = 6.93,
// truncated to 6, plus 5 = 11.
int midiModTargetIndex(float v)
{
    float t = v / 7.0f;
    t = std::min(std::max(t, 0.0f), 0.99f);
    return static_cast<int>(t * 7.0f) + 5;
}

// The exact steps 0..3 give -24, -12, 0 and 12 semitones; any other value, 4 included, gives 24.
int transposeSemitones(float v)
{
    if (v == 0.0f)
        return -24;
    if (v == 1.0f)
        return -12;
    if (v == 2.0f)
        return 0;
    if (v == 3.0f)
        return 12;
    return 24;
}

// Left of centre modulates pitch, right of centre pulse width; values outside 0..1 change nothing.
struct OscModDepth
{
    // In a valid result at most one of the two depths is non-zero.
    bool valid = false;
    bool on = false;
    bool toPulseWidth = false;
    float pitchDepth = 0.0f;
    float pwDepth = 0.0f;
};

// The depth is the distance from centre, doubled: v = 0.25 gives 0.5 on pitch and v = 0.9 gives
// 0.8 on pulse width. With curved, the depth is raised to the power 1.5, so 0.5 becomes about
// 0.354.
OscModDepth oscModDepth(float v, bool curved)
{
    OscModDepth result;
    const double b = std::abs(static_cast<double>(v) - 0.5) * 2.0;
    float depth = static_cast<float>(b);
    if (curved)
        depth = static_cast<float>(std::pow(static_cast<double>(depth), 1.5));

    if (v >= 0.0f && v < 0.5f)
        result = {true, true, false, depth, 0.0f};
    else if (v > 0.5f && v <= 1.0f)
        result = {true, true, true, 0.0f, depth};
    else if (v == 0.5f)
        result = {true, false, false, 0.0f, 0.0f};
    return result;
}
} // namespace

void TarvikAudioProcessor::parameterChanged(const juce::String& parameterID, float v)
{
    // A non-finite value would pass every comparison below and poison the recursive states for
    // good: it never reaches the engine.
    if (engine == nullptr || !std::isfinite(v))
        return;

    SynthEngine& e = *engine;
    SynthVoice& voice = *e.voice;
    OscillatorSection& osc = *voice.oscillators;
    FilterSection& filter = *voice.filter;
    DelayEffect& delay = *voice.delay;
    // Any positive value counts as on, so each switch reads 0 as off.
    const auto on = v > 0.0f;

    auto setOscModDepth = [&](int vco, bool curved)
    {
        const OscModDepth d = oscModDepth(v, curved);
        if (!d.valid)
            return;
        if (vco == 1)
        {
            osc.vco1ModOn = d.on;
            osc.vco1ModToPw = d.toPulseWidth;
            osc.vco1PitchDepth = d.pitchDepth;
            osc.vco1PwDepth = d.pwDepth;
        }
        else
        {
            osc.vco2ModOn = d.on;
            osc.vco2ModToPw = d.toPulseWidth;
            osc.vco2PitchDepth = d.pitchDepth;
            osc.vco2PwDepth = d.pwDepth;
        }
    };
    // Seconds times the voice's current sample rate, which is a length in samples: v = 1 at 48000
    // Hz gives 20 * 48000 = 960000.
    auto envelopeRate = [&](float x)
    { return envelopeSeconds(x) * voice.sampleRate.load(std::memory_order_relaxed); };

    const juce::String& id = parameterID;

    // Matches are exact and case-sensitive, and the first match wins. VCO 1's modulation depth is
    // linear, while VCO 2's uses the curved form.
    if (id == "vco1_coarse")
        osc.setVco1Coarse(v);
    else if (id == "vco1_fine")
        osc.vco1Fine = fineTuneSemitones(v);
    else if (id == "vco1_modDep")
        setOscModDepth(1, false);
    else if (id == "vco1_pw")
        osc.vco1PulseWidth = v;
    else if (id == "vco1_modSource")
        osc.vco1ModFromLfo = on;
    else if (id == "vcf_vco1")
        osc.setVco1Level(v);
    else if (id == "osc_sync")
        osc.syncOn = on;
    else if (id == "vco2_coarse")
        osc.setVco2Coarse(v);
    else if (id == "vco2_fine")
        osc.vco2Fine = fineTuneSemitones(v);
    else if (id == "vco2_modDep")
        setOscModDepth(2, true);
    else if (id == "vco2_pw")
        osc.vco2PulseWidth = v;
    else if (id == "vco2_modSource")
        osc.vco2ModFromLfo = on;
    else if (id == "vcf_vco2")
        osc.setVco2Level(v);
    else if (id == "subosc_waveform")
        osc.setSubWaveform(1.0f - v > 0.0f ? 2 : 1);
    else if (id == "vcf_sub")
        osc.setSubNoiseLevel(v);
    else if (id == "vcf_cf")
        filter.setCutoff(v);
    else if (id == "vcf_reso")
        filter.core.setResonance(v);
    else if (id == "vcf_mod")
        filter.setModDepth(v);
    else if (id == "vcf_lphp")
        filter.core.setOutputMix(v);
    else if (id == "vcf_modSource")
        filter.setModSource(v);
    else if (id == "vcf_bpSwitch")
        filter.core.setBandPass(v);
    else if (id == "env1_atk")
        voice.env1.setAttackRate(envelopeRate(v));
    else if (id == "env1_dec")
    {
        // One knob sets both decay and release to the same value; the second envelope below does
        // the same.
        voice.env1.setDecayRate(envelopeRate(v));
        voice.env1.setReleaseRate(envelopeRate(v));
    }
    else if (id == "env1_sus")
        voice.env1.setSustainLevel(v);
    else if (id == "env1_velo")
        voice.env1VelocityOn = on;
    else if (id == "env2_atk")
        voice.env2.setAttackRate(envelopeRate(v));
    else if (id == "env2_dec")
    {
        voice.env2.setDecayRate(envelopeRate(v));
        voice.env2.setReleaseRate(envelopeRate(v));
    }
    else if (id == "env2_sus")
        voice.env2.setSustainLevel(v);
    else if (id == "env2_velo")
        voice.env2VelocityOn = on;
    else if (id == "lfo_rate")
        voice.lfo.setRate(v);
    else if (id == "lfo_phase")
        voice.lfo.setStartPhase(v);
    else if (id == "delay_time")
        delay.setDelayTime(v);
    else if (id == "delay_mod")
        delay.setModDepth(v);
    else if (id == "delay_fb")
        delay.setFeedback(v);
    else if (id == "delay_hp")
        delay.setLowCut(v);
    else if (id == "delay_lp")
        delay.setHighCut(v);
    else if (id == "delay_mix")
        delay.setMix(v);
    else if (id == "delay_sync")
        delay.setSync(on ? 1.0f : 0.0f);
    else if (id == "delay_onoff")
    {
        // Off also empties the delay buffer. On only sets the flag and leaves the buffer as it is.
        voice.delayOn = on;
        if (!on)
            delay.clearBuffer();
    }
    else if (id == "delay_modSource")
        delay.setModSource(v);
    else if (id == "delay_pan")
    {
        // Equal-power split: for v in 0..1 the squares of the two gains sum to 1, so v = 0.5 gives
        // about 0.707 on each side and v = 0 sends all of the wet signal left.
        e.delayWetGainLeft = std::sqrt(1.0f - v);
        e.delayWetGainRight = std::sqrt(v);
    }
    else if (id == "out_pan")
        e.setPanTarget(v);
    else if (id == "out_drive")
    {
        voice.driveOn = on;
        voice.drive.setDrive(v);
    }
    else if (id == "out_vol")
        e.setVolumeTarget(masterVolumeGain(v));
    else if (id == "out_limiter")
        e.limiterOn = on;
    else if (id == "bendrange")
        osc.bendRange = v + 1.0f;
    else if (id == "notepriority")
    {
        // Steps 0, 1 and 2 are first moved onto 0, 0.5 and 1. Then 0.5 chooses High and 1 chooses
        // Low, while 0 and any other value keep Last.
        float p = v;
        if (p == 1.0f)
            p = 0.5f;
        else if (p == 2.0f)
            p = 1.0f;

        int priority = SynthEngine::Last;
        if (p == 0.5f)
            priority = SynthEngine::High;
        else if (p == 1.0f)
            priority = SynthEngine::Low;
        voice.lastNotePriority = priority == SynthEngine::Last;
        e.setNotePriority(priority);
    }
    else if (id == "cmode_reTrig")
        voice.retriggerOn = on;
    else if (id == "cmode_filtTrk")
        filter.setKeyTrack(v);
    else if (id == "cmode_lfoReset")
        voice.lfoResetOn = on;
    else if (id == "midiMod_source1")
    {
        // Each source, target and depth branch stores its field and then calls updateModRouting.
        voice.modSource1 = midiModSourceIndex(v);
        voice.updateModRouting();
    }
    else if (id == "midiMod_source2")
    {
        voice.modSource2 = midiModSourceIndex(v);
        voice.updateModRouting();
    }
    else if (id == "midiMod_target1")
    {
        voice.modTarget1 = midiModTargetIndex(v);
        voice.updateModRouting();
    }
    else if (id == "midiMod_target2")
    {
        voice.modTarget2 = midiModTargetIndex(v);
        voice.updateModRouting();
    }
    else if (id == "cc1_menu")
        voice.cc1Number = static_cast<int>(v);
    else if (id == "cc2_menu")
        voice.cc2Number = static_cast<int>(v);
    else if (id == "midiMod_dep1")
    {
        voice.modDepth1 = midiModDepth(v);
        voice.updateModRouting();
    }
    else if (id == "midiMod_dep2")
    {
        voice.modDepth2 = midiModDepth(v);
        voice.updateModRouting();
    }
    else if (id == "transp")
        osc.transpose = static_cast<float>(transposeSemitones(v));
    else if (id == "porta_onoff")
        voice.portamentoOn = on;
    else if (id == "porta_time")
        voice.setPortamentoTime(v);
}
