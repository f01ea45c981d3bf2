#include "core/TarvikAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace
{
// One engine quantity, read back after the dispatch has run.
using Probe = std::function<double(TarvikAudioProcessor&)>;

SynthVoice& voiceOf(TarvikAudioProcessor& p)
{
    return *p.getEngine()->voice;
}

OscillatorSection& oscOf(TarvikAudioProcessor& p)
{
    return *voiceOf(p).oscillators;
}

struct Curve
{
    const char* id;
    float value; // in the parameter's own range
    Probe probe;
    double expected;
    double tolerance;
};

std::string describe(const Curve& c)
{
    return std::string(c.id) + " = " + std::to_string(c.value);
}
} // namespace

TEST(ParameterDispatch, EveryCurveGivesItsEngineQuantity)
{
    const Probe vco1Fine = [](auto& p) { return oscOf(p).vco1Fine.load(); };
    const Probe vco1PitchDepth = [](auto& p) { return oscOf(p).vco1PitchDepth.load(); };
    const Probe vco1PwDepth = [](auto& p) { return oscOf(p).vco1PwDepth.load(); };
    const Probe vco1ModToPw = [](auto& p) { return oscOf(p).vco1ModToPw.load() ? 1.0 : 0.0; };
    const Probe vco1ModOn = [](auto& p) { return oscOf(p).vco1ModOn.load() ? 1.0 : 0.0; };
    const Probe vco2PwDepth = [](auto& p) { return oscOf(p).vco2PwDepth.load(); };
    const Probe vco1Coarse = [](auto& p) { return oscOf(p).vco1Coarse.load(); };
    const Probe vco1Level = [](auto& p) { return oscOf(p).vco1Level.load(); };
    const Probe subGain = [](auto& p) { return oscOf(p).subGain.load(); };
    const Probe subWaveform = [](auto& p) { return oscOf(p).subWaveform.load(); };
    const Probe subLevel = [](auto& p) { return oscOf(p).subLevel.load(); };
    const Probe noiseOn = [](auto& p) { return oscOf(p).noiseOn.load(); };
    const Probe syncOn = [](auto& p) { return oscOf(p).syncOn.load() ? 1.0 : 0.0; };
    const Probe filterModDepth = [](auto& p) { return voiceOf(p).filter->modDepth.load(); };
    const Probe filterModOn = [](auto& p) { return voiceOf(p).filter->modOn.load() ? 1.0 : 0.0; };
    const Probe filterLp = [](auto& p) { return voiceOf(p).filter->core.lpGain.load(); };
    const Probe filterHp = [](auto& p) { return voiceOf(p).filter->core.hpGain.load(); };
    const Probe filterQ = [](auto& p) { return voiceOf(p).filter->core.q.load(); };
    const Probe keyTrack = [](auto& p) { return voiceOf(p).filter->keyTrackAmount.load(); };
    const Probe attackSamples = [](auto& p) { return voiceOf(p).env1.getAttackRate(); };
    const Probe decaySamples = [](auto& p) { return voiceOf(p).env2.getDecayRate(); };
    const Probe releaseSamples = [](auto& p) { return voiceOf(p).env2.getReleaseRate(); };
    const Probe sustain = [](auto& p) { return voiceOf(p).env1.getSustainLevel(); };
    const Probe lfoIncrementHz = [](auto& p) { return voiceOf(p).lfo.getIncrement() * 44100.0f; };
    const Probe lfoStartPhase = [](auto& p) { return voiceOf(p).lfo.getStartPhase(); };
    const Probe delaySeconds = [](auto& p) { return voiceOf(p).delay->getTimeSeconds(); };
    const Probe delayFeedback = [](auto& p) { return voiceOf(p).delay->feedback.load(); };
    const Probe delayModDepth = [](auto& p) { return voiceOf(p).delay->modDepth.load(); };
    const Probe delayLowPassOn = [](auto& p) { return voiceOf(p).delay->lowPassOn.load() ? 1.0 : 0.0; };
    const Probe wetLeft = [](auto& p) { return p.getEngine()->delayWetGainLeft.load(); };
    const Probe wetRight = [](auto& p) { return p.getEngine()->delayWetGainRight.load(); };
    const Probe driveAmount = [](auto& p) { return voiceOf(p).drive.getDrive(); };
    const Probe driveOn = [](auto& p) { return voiceOf(p).driveOn.load() ? 1.0 : 0.0; };
    const Probe volumeGain = [](auto& p)
    {
        // the target reaches the smoother at the next block
        juce::AudioBuffer<float> buffer(2, 1);
        juce::MidiBuffer midi;
        p.processBlock(buffer, midi);
        return p.getEngine()->volumeSmoother.getTargetValue();
    };
    const Probe limiterOn = [](auto& p) { return p.getEngine()->limiterOn.load() ? 1.0 : 0.0; };
    const Probe bendRange = [](auto& p) { return oscOf(p).bendRange.load(); };
    const Probe priority = [](auto& p) { return p.getEngine()->notePriority.load(); };
    const Probe lastNote = [](auto& p) { return voiceOf(p).lastNotePriority.load() ? 1.0 : 0.0; };
    const Probe modSource1 = [](auto& p) { return voiceOf(p).modSource1.load(); };
    const Probe modTarget1 = [](auto& p) { return voiceOf(p).modTarget1.load(); };
    const Probe modTarget2 = [](auto& p) { return voiceOf(p).modTarget2.load(); };
    const Probe modDepth1 = [](auto& p) { return voiceOf(p).modDepth1.load(); };
    const Probe modDepth2 = [](auto& p) { return voiceOf(p).modDepth2.load(); };
    const Probe slot1Active = [](auto& p) { return voiceOf(p).modSlot1Active.load() ? 1.0 : 0.0; };
    const Probe cc1Number = [](auto& p) { return voiceOf(p).cc1Number.load(); };
    const Probe transpose = [](auto& p) { return oscOf(p).transpose.load(); };
    const Probe glideSamples = [](auto& p) { return voiceOf(p).glide->timeSamples.load(); };
    const Probe env1Velocity = [](auto& p) { return voiceOf(p).env1VelocityOn.load() ? 1.0 : 0.0; };
    const Probe delayOn = [](auto& p) { return voiceOf(p).delayOn.load() ? 1.0 : 0.0; };

    const double exact = 0.0;
    const Curve curves[] = {
        {"vco1_fine", 0.5f, vco1Fine, 0.0, exact},
        {"vco1_fine", 0.51f, vco1Fine, 0.0498, 1e-4},
        {"vco1_fine", 0.49f, vco1Fine, -0.0498, 1e-4},
        {"vco1_fine", 1.0f, vco1Fine, 2.0, 1e-6},
        {"vco1_fine", 0.0f, vco1Fine, -2.0, 1e-6},
        {"vco1_coarse", 0.49f, vco1Coarse, -1.0, exact},
        {"vco1_coarse", 1.0f, vco1Coarse, 24.0, exact},
        {"vco1_modDep", 0.25f, vco1PitchDepth, 0.5, exact},
        {"vco1_modDep", 0.75f, vco1PwDepth, 0.5, exact},
        {"vco1_modDep", 0.75f, vco1ModToPw, 1.0, exact},
        {"vco1_modDep", 0.5f, vco1ModOn, 0.0, exact},
        {"vco2_modDep", 0.75f, vco2PwDepth, 0.35355339, 1e-7},
        {"vcf_vco1", 0.0f, vco1Level, 0.8, 1e-7},
        {"vcf_vco1", 0.5f, vco1Level, 0.0, exact},
        {"osc_sync", 0.01f, syncOn, 1.0, exact},
        {"subosc_waveform", 0.0f, subGain, 1.5, exact},
        {"subosc_waveform", 0.4f, subWaveform, 2.0, exact},
        {"subosc_waveform", 1.0f, subGain, 0.5, exact},
        {"vcf_sub", 0.0f, subLevel, 0.8, 1e-6},
        {"vcf_sub", 1.0f, noiseOn, 1.0, exact},
        {"vcf_mod", 1.0f, filterModDepth, 1.1025, 1e-6},
        {"vcf_mod", 0.0f, filterModDepth, -1.21, 1e-6},
        {"vcf_mod", 0.5f, filterModOn, 0.0, exact},
        {"vcf_lphp", 0.0f, filterLp, 1.0, 1e-6},
        {"vcf_lphp", 0.0f, filterHp, 0.0, exact},
        {"vcf_lphp", 0.5f, filterLp, 0.63728, 1e-5},
        {"vcf_lphp", 1.0f, filterHp, 1.0, 1e-6},
        {"vcf_reso", 0.0f, filterQ, 0.5005, 1e-4},
        {"vcf_reso", 1.0f, filterQ, 16.67, 1e-2},
        {"env1_atk", 0.0f, attackSamples, 0.005 * 44100.0, 1e-3},
        {"env1_atk", 0.25f, attackSamples, 0.011715 * 44100.0, 0.05},
        {"env2_dec", 0.5f, decaySamples, 0.371419 * 44100.0, 0.05},
        {"env2_dec", 0.75f, releaseSamples, 3.807112 * 44100.0, 0.5},
        {"env2_dec", 1.0f, releaseSamples, 20.0 * 44100.0, 1.0},
        {"env1_sus", 0.3f, sustain, 0.3, 1e-7},
        {"env1_velo", 0.01f, env1Velocity, 1.0, exact},
        {"lfo_rate", 0.3f, lfoIncrementHz, 0.66391, 1e-4},
        {"lfo_rate", 1.0f, lfoIncrementHz, 55.0, 1e-3},
        {"lfo_phase", 0.5f, lfoStartPhase, 0.25, exact},
        {"delay_time", 0.5f, delaySeconds, 0.2073, 1e-4},
        {"delay_time", 1.0f, delaySeconds, 1.0, 1e-6},
        {"delay_fb", 1.0f, delayFeedback, 1.1, 1e-6},
        {"delay_fb", 0.5f, delayFeedback, 0.275, 1e-7},
        {"delay_mod", 0.5f, delayModDepth, std::pow(0.5, 3.5), 1e-7},
        {"delay_lp", 1.0f, delayLowPassOn, 0.0, exact},
        {"delay_lp", 0.99f, delayLowPassOn, 1.0, exact},
        {"delay_onoff", 0.2f, delayOn, 1.0, exact},
        {"delay_pan", 0.5f, wetLeft, std::sqrt(0.5), 1e-7},
        {"delay_pan", 0.2f, wetRight, std::sqrt(0.2), 1e-7},
        {"out_drive", 0.0f, driveOn, 0.0, exact},
        {"out_drive", 1.0f, driveAmount, 31.0, 1e-5},
        {"out_drive", 0.5f, driveAmount, (std::sqrt(20.0) - 1.0) / 19.0 * 30.0 + 1.0, 1e-5},
        {"out_vol", 0.0f, volumeGain, 0.01, 1e-8},
        {"out_vol", 0.25f, volumeGain, 0.1, 1e-7},
        {"out_vol", 0.91f, volumeGain, 0.80887, 1e-5},
        {"out_vol", 1.0f, volumeGain, 1.0, exact},
        {"out_limiter", 0.0f, limiterOn, 0.0, exact},
        {"bendrange", 11.0f, bendRange, 12.0, exact},
        {"bendrange", 0.0f, bendRange, 1.0, exact},
        {"notepriority", 1.0f, priority, SynthEngine::High, exact},
        {"notepriority", 1.0f, lastNote, 0.0, exact},
        {"notepriority", 2.0f, priority, SynthEngine::Low, exact},
        {"notepriority", 1.5f, priority, SynthEngine::Last, exact},
        {"notepriority", 1.5f, lastNote, 1.0, exact},
        {"cmode_filtTrk", 0.5f, keyTrack, 0.5, exact},
        {"midiMod_source1", 5.0f, modSource1, 5.0, exact},
        {"midiMod_source1", 2.0f, modSource1, 2.0, exact},
        {"midiMod_target1", 0.0f, modTarget1, 5.0, exact},
        {"midiMod_target2", 6.0f, modTarget2, 11.0, exact},
        {"midiMod_dep1", 0.5f, modDepth1, 0.0, exact},
        {"midiMod_dep1", 0.5f, slot1Active, 0.0, exact},
        {"midiMod_dep1", 1.0f, modDepth1, 1.0, 1e-7},
        {"midiMod_dep2", 0.0f, modDepth2, -1.0, 1e-7},
        {"midiMod_dep2", 0.75f, modDepth2, 0.505 * 0.505, 1e-6},
        {"cc1_menu", 46.99f, cc1Number, 46.0, exact},
        {"transp", 2.0f, transpose, 0.0, exact},
        {"transp", 0.0f, transpose, -24.0, exact},
        {"transp", 3.0f, transpose, 12.0, exact},
        {"transp", 2.5f, transpose, 24.0, exact},
        {"transp", 4.0f, transpose, 24.0, exact},
        {"porta_time", 0.0f, glideSamples, 4.41, 1e-4},
        {"porta_time", 0.5f, glideSamples, 10.6148 * 0.01 * 44100.0, 0.1},
        {"porta_time", 1.0f, glideSamples, 26460.0, 0.01},
    };

    for (const auto& c : curves)
    {
        TarvikAudioProcessor processor;
        processor.setPlayConfigDetails(0, 2, 44100.0, 512);
        if (std::string(c.id) == "midiMod_dep1")
        {
            processor.parameterChanged("midiMod_source1", 1.0f);
            processor.parameterChanged("midiMod_target1", 1.0f);
        }
        processor.parameterChanged(c.id, c.value);
        EXPECT_NEAR(c.probe(processor), c.expected, c.tolerance) << describe(c);
    }
}

TEST(ParameterDispatch, SubOscillatorGainFollowsTheLastWaveformChange)
{
    TarvikAudioProcessor processor;
    OscillatorSection& osc = oscOf(processor);
    processor.parameterChanged("vcf_sub", 1.0f);         // noise
    processor.parameterChanged("subosc_waveform", 0.0f); // waveform change while noise is selected
    EXPECT_EQ(osc.subGain.load(), 1.0f);
    processor.parameterChanged("vcf_sub", 0.0f); // back to the sub-oscillator: gain kept
    EXPECT_EQ(osc.subGain.load(), 1.0f);
    processor.parameterChanged("subosc_waveform", 1.0f);
    EXPECT_EQ(osc.subGain.load(), 0.5f);
}

TEST(ParameterDispatch, OscillatorDepthOutsideTheRangeChangesNothing)
{
    TarvikAudioProcessor processor;
    processor.parameterChanged("vco1_modDep", 0.25f);
    processor.parameterChanged("vco1_modDep", 1.5f);
    EXPECT_EQ(oscOf(processor).vco1PitchDepth.load(), 0.5f);
    EXPECT_TRUE(oscOf(processor).vco1ModOn.load());
}

TEST(ParameterDispatch, NonFiniteAndUnknownValuesNeverReachTheEngine)
{
    TarvikAudioProcessor processor;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const char* id : {"vcf_cf", "vcf_reso", "out_vol", "delay_fb", "env1_atk", "lfo_rate"})
    {
        processor.parameterChanged(id, nan);
        processor.parameterChanged(id, inf);
        processor.parameterChanged(id, -inf);
    }
    processor.parameterChanged("rnd_onoff_lfo", 0.0f);
    processor.parameterChanged("no_such_parameter", 0.3f);

    SynthVoice& voice = voiceOf(processor);
    EXPECT_TRUE(std::isfinite(voice.filter->cutoff.load()));
    EXPECT_TRUE(std::isfinite(voice.filter->core.q.load()));
    EXPECT_TRUE(std::isfinite(voice.env1.getAttackRate()));
    EXPECT_TRUE(std::isfinite(voice.lfo.getIncrement()));

    juce::AudioBuffer<float> buffer(2, 4096);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    processor.setPlayConfigDetails(0, 2, 44100.0, 4096);
    processor.processBlock(buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4096; ++i)
            ASSERT_TRUE(std::isfinite(buffer.getSample(c, i)));
    EXPECT_GT(buffer.getMagnitude(0, 0, 4096), 0.0f);
}

TEST(ParameterDispatch, TransitionsThatActOnEveryCall)
{
    TarvikAudioProcessor processor;
    SynthEngine& engine = *processor.getEngine();
    // Note priority: every call forgets the held keys, even with an unchanged value.
    engine.noteOn(1.0f, 60);
    processor.parameterChanged("notepriority", 0.0f);
    engine.noteOn(1.0f, 62);
    EXPECT_EQ(engine.noteStack->size(), 1);

    // Delay off: every call zeroes the line (at the next block), even when the delay was off.
    DelayEffect& delay = *voiceOf(processor).delay;
    delay.buffer.fill(0.25f);
    processor.parameterChanged("delay_onoff", 0.0f);
    processor.setPlayConfigDetails(0, 2, 44100.0, 64);
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
    for (float x : delay.buffer)
        ASSERT_EQ(x, 0.0f);
}
