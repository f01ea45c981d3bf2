/*
 * Checks that each sound parameter's handler sets the engine values it should, by calling
 * parameterChanged directly and reading the engine's state afterwards. Small accessors reach into
 * the processor's engine, voice, oscillators, filter and delay. Free functions recompute each
 * handler's curve step by step in the same mix of float and double precision. The handlers() table
 * pairs each of the 61 sound parameters, in index order, with a reader, an expected-value
 * function, an odd probe value, an optional tolerance and an optional setup step. The tests then
 * cover table order, every handler, published reference figures, and several special cases:
 * sub-oscillator gain, out-of-range depth, non-finite or unknown input, and calls that act even
 * when the value is unchanged.
 */
#include "core/TarvikAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Dereferences the engine's voice directly, so it needs a constructed processor whose engine has
// built its voice; the accessors below all go through it.
SynthVoice& voiceOf(TarvikAudioProcessor& p)
{
    return *p.getEngine()->voice;
}

OscillatorSection& oscOf(TarvikAudioProcessor& p)
{
    return *voiceOf(p).oscillators;
}

FilterSection& filterOf(TarvikAudioProcessor& p)
{
    return *voiceOf(p).filter;
}

DelayEffect& delayOf(TarvikAudioProcessor& p)
{
    return *voiceOf(p).delay;
}

// The engine quantities that one handler sets, in a fixed order; flags count as 0 or 1.
using Quantities = std::vector<double>;

// Turns a boolean engine flag into 0 or 1, so that flags and numbers can share one Quantities
// vector and be compared with ==.
double flag(bool on)
{
    return on ? 1.0 : 0.0;
}

// The smoother targets reach the smoothers at the start of the next block.
void renderOneSample(TarvikAudioProcessor& p)
{
    // A single stereo sample is enough to start a block; the readers for out_pan and out_vol call
    // this before reading the smoother targets.
    juce::AudioBuffer<float> buffer(2, 1);
    juce::MidiBuffer midi;
    p.processBlock(buffer, midi);
}

// The curves as the parameter curves and the component setters define them, step by step in the
// precision given there.
double mapWithSkew(double x, double srcMin, double srcMax, double dstMin, double dstMax, double exponent)
{
    const double span = srcMax - srcMin;
    const double k = span != 0.0 ? 1.0 / span : 0.0;
    const double t = (x - srcMin) * k;
    const double d = dstMax - dstMin;
    if (t > 0.0)
        return std::pow(t, exponent) * d + dstMin;
    if (t < 0.0)
        return -std::pow(-t, exponent) * d + dstMin;
    return dstMin;
}

// Exactly 0.5 gives 0. Above it, 0.51 maps to 0.02 * 1.99 + about 0.01, which is about 0.0498, and
// 1.0 maps to 2.0. Below 0.5 the curve mirrors this with negative values.
float fineTune(float v)
{
    if (v > 0.5f)
        return static_cast<float>(mapWithSkew(v, 0.5, 1.0, 0.009999999776482582, 2.0, 1.0));
    if (v < 0.5f)
        return static_cast<float>(mapWithSkew(v, 0.5, 0.0, -0.009999999776482582, -2.0, 1.0));
    return 0.0f;
}

// VCO modulation: on, to pulse width, pitch depth, pulse-width depth.
Quantities oscModulation(float v, bool curved)
{
    // b is twice the distance from the centre, so both 0.0 and 1.0 give full depth. The curved
    // form, used for VCO2, raises b to 1.5: 0.75 gives b = 0.5 and a depth of about 0.35355.
    const auto b = static_cast<float>(std::abs(static_cast<double>(v) - 0.5) * 2.0);
    const float depth = curved ? static_cast<float>(std::pow(static_cast<double>(b), 1.5)) : b;
    // Below the centre the depth goes to pitch; above it, modulation switches to pulse width;
    // exactly at 0.5 everything is off.
    if (v < 0.5f)
        return {1.0, 0.0, depth, 0.0};
    if (v > 0.5f)
        return {1.0, 1.0, 0.0, depth};
    return {0.0, 0.0, 0.0, 0.0};
}

// Bipolar oscillator level: level, active, core shape.
Quantities oscLevel(float v)
{
    // v = 0.3 gives b = 0.4, a level of 0.32, active, and the 0.01 shape. Only exactly 0.5 is
    // inactive, and only values above 0.5 pick the 0.9 shape.
    const float b = std::abs(v - 0.5f) * 2.0f;
    return {0.8f * b, flag(v != 0.5f), v > 0.5f ? 0.9f : 0.01f};
}

// Up to 24 semitones either way, rounded down: 0.77 gives floor(12.96) = 12, and 0.49 gives
// floor(-0.48) = -1, so values just below the centre already step down by one.
float coarse(float v)
{
    if (v > 0.5f)
        return std::floor(24.0f * (v - 0.5f) / 0.5f);
    if (v < 0.5f)
        return std::floor(-24.0f * (0.5f - v) / 0.5f);
    return 0.0f;
}

// Computed through exp and log in float: 0 gives 1 and 1 gives 20, so (twentyToThe(x) - 1) / 19
// runs from 0 to 1.
float twentyToThe(float x)
{
    return std::exp(x * std::log(20.0f));
}

// v raised to 5.77, scaled from about 0.005 s at 0 to about 20 s at 1, then converted to samples
// at 44100 Hz: 1.0 gives about 882000 samples.
float envelopeSamples(float v)
{
    const auto curve = static_cast<float>(std::pow(static_cast<double>(v), 5.769999980926514));
    const auto seconds =
        static_cast<float>(static_cast<double>(curve) * 19.99500000011176 + 0.004999999888241291);
    return seconds * 44100.0f;
}

// Exponential between 0.1 Hz at 0 and 55 Hz at 1: 0.3 gives 0.1 * 550^0.3, about 0.664 Hz.
float lfoRateHz(float x)
{
    const auto a = static_cast<float>(std::log(0.1));
    const auto b = static_cast<float>(std::log(55.0));
    return static_cast<float>(std::exp(static_cast<double>((b - a) * x + a)));
}

float delaySeconds(float setting, bool sync)
{
    // When synced the setting is returned unchanged. Otherwise 0 gives 0.03 s, 1 gives 1.0 s, and
    // 0.5 gives 0.03 + 3.472 / 19 * 0.97, about 0.2073 s.
    return sync ? setting : 0.03f + (twentyToThe(setting) - 1.0f) / 19.0f * (1.0f - 0.03f);
}

// One-pole coefficient for a cutoff note (the delay's filters, at 44100 Hz).
double onePoleCoefficient(float note)
{
    // The frequency is 440 at note 69 and rises exponentially with the note. The coefficient is
    // series / (series + 1), where series is a polynomial in w. Handlers using it are compared
    // with a relative tolerance of 1e-6.
    const auto f = static_cast<float>(440.0 * std::exp((static_cast<double>(note) - 69.0) * 0.057762265));
    const double w = static_cast<double>(f) * 3.141592025756836 / 44100.0;
    const double series = w + 0.33333298563957214 * std::pow(w, 3.0) + 0.1333329975605011 * std::pow(w, 5.0);
    return series / (series + 1.0);
}

float outputMixGain(float share)
{
    // Works out to share^0.65 through a square root and a power of 1.3: a share of 0.5 gives about
    // 0.63728.
    const auto root = static_cast<float>(std::sqrt(static_cast<double>(share)));
    return static_cast<float>(std::pow(static_cast<double>(root), 1.2999999523162842));
}

float masterGain(float v)
{
    // The square root of v is spread over -40 to 0 dB and then turned into a gain: 0 gives 0.01,
    // 0.25 gives -20 dB and hence 0.1, and 1 gives 1.0.
    const auto r = static_cast<float>(std::sqrt(static_cast<double>(v)));
    const float levelDb = (r - 0.0f) * 40.0f - 40.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(levelDb) * 0.05));
}

float midiModDepth(float v)
{
    if (v == 0.5f)
        return 0.0f;
    // The distance from the centre maps linearly from about 0.01 to 1 and is then squared, with
    // the sign restored. 0.3 gives t = 0.4, d = 0.406 and a depth of about -0.1648.
    const auto d = static_cast<float>(mapWithSkew(v, 0.5, v > 0.5f ? 1.0 : 0.0, 0.01, 1.0, 1.0));
    return v > 0.5f ? d * d : -(d * d);
}

int midiModTarget(float v)
{
    // Clamping to 0.99 keeps the result within 5..11: 3.5 gives 8, while 6.0 and anything from
    // 6.93 upward give 11.
    const float t = std::min(std::max(v / 7.0f, 0.0f), 0.99f);
    return static_cast<int>(t * 7.0f) + 5;
}

// Glide: time in units of 10 ms, time in samples.
Quantities glide(float v)
{
    // v^2.5 scaled to about 0.01..60 units: 0.5 gives about 10.6148. Samples are time * 0.01 *
    // 44100, so 0 gives 4.41 and 1 gives 26460.
    const auto curve = static_cast<float>(std::pow(static_cast<double>(v), 2.5));
    const auto time =
        static_cast<float>(static_cast<double>(curve) * 59.99000000022352 + 0.009999999776482582);
    return {time, time * 0.009999999776482582f * 44100.0f};
}

// defaultValue and rangeEnd are checked against the parameter table. read pulls the current engine
// state, and expected recomputes it for a given parameter value. setUp, when present, runs once on
// a fresh processor before any value is applied.
struct Handler
{
    const char* id;
    float defaultValue; // in the parameter's own range
    float rangeEnd;
    float oddValue;
    std::function<Quantities(TarvikAudioProcessor&)> read;
    std::function<Quantities(float)> expected;
    // 0: bit for bit; otherwise the relative tolerance, where the curve's precision is left open
    double tolerance = 0.0;
    std::function<void(TarvikAudioProcessor&)> setUp = {};
};

// Every sound parameter in index order, with the engine quantities its handler must give. For the
// curves that mix single and double precision, the odd value is one where doing every step in
// double or every step in single precision would give other bits.
const std::vector<Handler>& handlers()
{
    const auto vco1Modulation = [](TarvikAudioProcessor& p) -> Quantities
    {
        auto& o = oscOf(p);
        return {flag(o.vco1ModOn.load()), flag(o.vco1ModToPw.load()), o.vco1PitchDepth.load(),
                o.vco1PwDepth.load()};
    };
    const auto vco2Modulation = [](TarvikAudioProcessor& p) -> Quantities
    {
        auto& o = oscOf(p);
        return {flag(o.vco2ModOn.load()), flag(o.vco2ModToPw.load()), o.vco2PitchDepth.load(),
                o.vco2PwDepth.load()};
    };
    const auto slot1 = [](TarvikAudioProcessor& p) -> Quantities
    {
        auto& v = voiceOf(p);
        return {static_cast<double>(v.modSource1.load()), static_cast<double>(v.modTarget1.load()),
                v.modDepth1.load(), flag(v.modSlot1Active.load())};
    };
    const auto slot2 = [](TarvikAudioProcessor& p) -> Quantities
    {
        auto& v = voiceOf(p);
        return {static_cast<double>(v.modSource2.load()), static_cast<double>(v.modTarget2.load()),
                v.modDepth2.load(), flag(v.modSlot2Active.load())};
    };
    // A slot with source velocity, target VCO1 and full depth, so that only the handler under
    // test decides whether it is in use.
    const auto slotInUse = [](int slot)
    {
        return [slot](TarvikAudioProcessor& p)
        {
            const juce::String n(slot);
            p.parameterChanged("midiMod_source" + n, 1.0f);
            p.parameterChanged("midiMod_target" + n, 1.0f);
            p.parameterChanged("midiMod_dep" + n, 1.0f);
        };
    };
    const auto envelope = [](int number, const char* segment)
    {
        // segment is copied into a std::string so the returned reader does not depend on the
        // lifetime of the literal it was given.
        return [number, segment = std::string(segment)](TarvikAudioProcessor& p) -> Quantities
        {
            ExpADSR& env = number == 1 ? voiceOf(p).env1 : voiceOf(p).env2;
            if (segment == "attack")
                return {env.getAttackRate()};
            if (segment == "decay")
                return {env.getDecayRate(), env.getReleaseRate()};
            return {env.getSustainLevel()};
        };
    };
    const auto samples = [](float v) -> Quantities { return {envelopeSamples(v)}; };
    const auto decaySamples = [](float v) -> Quantities { return {envelopeSamples(v), envelopeSamples(v)}; };
    const auto itself = [](float v) -> Quantities { return {v}; };
    // Only 0 counts as off; any positive value, down to the 0.01 probes, switches on.
    const auto isOn = [](float v) -> Quantities { return {flag(v > 0.0f)}; };
    const auto priority = [](float v) -> Quantities
    {
        // The raw values 1 and 2 become 0.5 and 1.0. So 0 selects Last, 1 selects High and 2
        // selects Low, and the probe 1.5 matches neither and also gives Last. The second quantity
        // is 1 only for Last.
        const float p = v == 1.0f ? 0.5f : (v == 2.0f ? 1.0f : v);
        const int chosen = p == 0.5f ? SynthEngine::High : (p == 1.0f ? SynthEngine::Low : SynthEngine::Last);
        return {static_cast<double>(chosen), flag(chosen == SynthEngine::Last)};
    };

    static const std::vector<Handler> table{
        {"vco1_coarse", 0.5f, 1.0f, 0.49f, [](auto& p) -> Quantities { return {oscOf(p).vco1Coarse.load()}; },
         [](float v) -> Quantities { return {coarse(v)}; }},
        {"vco1_fine", 0.5f, 1.0f, 0.51f, [](auto& p) -> Quantities { return {oscOf(p).vco1Fine.load()}; },
         [](float v) -> Quantities { return {fineTune(v)}; }},
        {"vco1_modDep", 0.5f, 1.0f, 0.3f, vco1Modulation, [](float v) { return oscModulation(v, false); }},
        {"vco1_pw", 0.5f, 1.0f, 0.3f, [](auto& p) -> Quantities { return {oscOf(p).vco1PulseWidth.load()}; },
         itself},
        {"vco1_modSource", 0.0f, 1.0f, 0.01f,
         [](auto& p) -> Quantities { return {flag(oscOf(p).vco1ModFromLfo.load())}; }, isOn},
        {"vco2_coarse", 0.5f, 1.0f, 0.77f, [](auto& p) -> Quantities { return {oscOf(p).vco2Coarse.load()}; },
         [](float v) -> Quantities { return {coarse(v)}; }},
        {"vco2_fine", 0.5f, 1.0f, 0.501f, [](auto& p) -> Quantities { return {oscOf(p).vco2Fine.load()}; },
         [](float v) -> Quantities { return {fineTune(v)}; }},
        {"vco2_modDep", 0.5f, 1.0f, 0.205429f, vco2Modulation,
         [](float v) { return oscModulation(v, true); }},
        {"vco2_pw", 0.5f, 1.0f, 0.83f, [](auto& p) -> Quantities { return {oscOf(p).vco2PulseWidth.load()}; },
         itself},
        {"vco2_modSource", 0.0f, 1.0f, 0.5f,
         [](auto& p) -> Quantities { return {flag(oscOf(p).vco2ModFromLfo.load())}; }, isOn},
        {"osc_sync", 0.0f, 1.0f, 0.01f, [](auto& p) -> Quantities { return {flag(oscOf(p).syncOn.load())}; },
         isOn},
        // waveform 2 (triangle) for every value below 1; the gain of the chosen waveform
        {"subosc_waveform", 1.0f, 1.0f, 0.4f,
         [](auto& p) -> Quantities {
             return {static_cast<double>(oscOf(p).subWaveform.load()), oscOf(p).subGain.load()};
         },
         [](float v) -> Quantities {
             // Every value below 1.0 expects waveform 2 with gain 1.5, and exactly 1.0 expects
             // waveform 1 with gain 0.5; the probe 0.4 takes the first branch.
             return 1.0f - v > 0.0f ? Quantities{2.0, 1.5} : Quantities{1.0, 0.5};
         }},
        {"vcf_cf", 1.0f, 1.0f, 0.37f, [](auto& p) -> Quantities { return {filterOf(p).cutoff.load()}; },
         itself},
        {"vcf_reso", 0.0f, 1.0f, 0.61f, [](auto& p) -> Quantities { return {filterOf(p).core.q.load()}; },
         [](float v) -> Quantities { return {1.0f / (2.0f * (1.0f - (std::sqrt(v) * 0.969f + 0.001f)))}; }},
        // modulation on, depth
        {"vcf_mod", 0.5f, 1.0f, 0.200011f,
         [](auto& p) -> Quantities {
             return {flag(filterOf(p).modOn.load()), filterOf(p).modDepth.load()};
         },
         [](float v) -> Quantities
         {
             if (v == 0.5f)
                 return {0.0, 0.0};
             const double b = std::abs(static_cast<double>(v) - 0.5) * 2.0;
             // The factor is about 1.05 above the centre and about 1.1 below it, and the result is
             // squared with the sign kept: 1.0 gives 1.1025 and 0.0 gives -1.21.
             const auto scaled = static_cast<float>(b * (v > 0.5f ? 1.0499999523162842 : 1.100000023841858));
             return {1.0, v > 0.5f ? scaled * scaled : -(scaled * scaled)};
         }},
        // low-pass gain, high-pass gain
        {"vcf_lphp", 0.0f, 1.0f, 0.636248f,
         [](auto& p) -> Quantities {
             return {filterOf(p).core.lpGain.load(), filterOf(p).core.hpGain.load()};
         },
         [](float v) -> Quantities {
             // The low-pass gain takes the complementary share, so 0.5 gives about 0.63728 to both
             // outputs.
             return {outputMixGain(1.0f - v), outputMixGain(v)};
         }},
        {"vcf_modSource", 0.0f, 1.0f, 0.5f,
         [](auto& p) -> Quantities { return {static_cast<double>(filterOf(p).modSourceLfo.load())}; }, isOn},
        {"vcf_bpSwitch", 0.0f, 1.0f, 0.01f,
         [](auto& p) -> Quantities { return {flag(filterOf(p).core.bandPassOut.load())}; }, isOn},
        // level, active, shape
        {"vcf_vco1", 1.0f, 1.0f, 0.3f,
         [](auto& p) -> Quantities
         {
             auto& o = oscOf(p);
             return {o.vco1Level.load(), flag(o.vco1Active.load()), o.core1.shape.load()};
         },
         oscLevel},
        {"vcf_vco2", 0.5f, 1.0f, 0.9f,
         [](auto& p) -> Quantities
         {
             auto& o = oscOf(p);
             return {o.vco2Level.load(), flag(o.vco2Active.load()), o.core2.shape.load()};
         },
         oscLevel},
        // noise (-1 while off: it keeps its last value at the centre), level, active
        {"vcf_sub", 0.5f, 1.0f, 0.7f,
         [](auto& p) -> Quantities
         {
             auto& o = oscOf(p);
             return {o.subActive.load() ? static_cast<double>(o.noiseOn.load()) : -1.0, o.subLevel.load(),
                     flag(o.subActive.load())};
         },
         [](float v) -> Quantities
         {
             // Below the centre the sub-oscillator plays (noise 0) at up to 0.8. Above it noise
             // plays at up to 0.85, so 0.7 gives 0.85 * 0.4 = 0.34.
             if (v < 0.5f)
                 return {0.0, 0.8f * (0.5f - v) * 2.0f, 1.0};
             if (v > 0.5f)
                 return {1.0, 0.85f * (v - 0.5f) * 2.0f, 1.0};
             return {-1.0, 0.0, 0.0};
         }},
        {"env1_atk", 0.0f, 1.0f, 0.35004f, envelope(1, "attack"), samples},
        {"env1_dec", 0.5f, 1.0f, 0.600021f, envelope(1, "decay"), decaySamples},
        {"env1_sus", 0.9f, 1.0f, 0.3f, envelope(1, "sustain"), itself},
        {"env1_velo", 0.0f, 1.0f, 0.01f,
         [](auto& p) -> Quantities { return {flag(voiceOf(p).env1VelocityOn.load())}; }, isOn},
        {"env2_atk", 0.0f, 1.0f, 0.200045f, envelope(2, "attack"), samples},
        {"env2_dec", 0.5f, 1.0f, 0.800012f, envelope(2, "decay"), decaySamples},
        {"env2_sus", 0.9f, 1.0f, 0.77f, envelope(2, "sustain"), itself},
        {"env2_velo", 0.0f, 1.0f, 0.5f,
         [](auto& p) -> Quantities { return {flag(voiceOf(p).env2VelocityOn.load())}; }, isOn},
        // rate setting, phase increment per sample
        {"lfo_rate", 0.3f, 1.0f, 0.350002f,
         [](auto& p) -> Quantities {
             return {voiceOf(p).lfo.getRate(), voiceOf(p).lfo.getIncrement()};
         },
         [](float v) -> Quantities {
             // The phase increment is the rate in Hz divided by 44100, so 1.0 gives 55 / 44100 per
             // sample.
             return {v, lfoRateHz(v) / 44100.0f};
         }},
        {"lfo_phase", 0.0f, 1.0f, 0.3f,
         [](auto& p) -> Quantities { return {voiceOf(p).lfo.getStartPhase()}; },
         [](float v) -> Quantities { return {v * 0.5f}; }},
        // time setting, seconds
        {"delay_time", 0.3f, 1.0f, 0.63f,
         [](auto& p) -> Quantities {
             return {delayOf(p).timeSetting.load(), delayOf(p).getTimeSeconds()};
         },
         [](float v) -> Quantities {
             return {v, delaySeconds(v, false)};
         }},
        // modulation on, depth
        {"delay_mod", 0.0f, 1.0f, 0.606593f,
         [](auto& p) -> Quantities {
             return {flag(delayOf(p).modOn.load()), delayOf(p).modDepth.load()};
         },
         [](float v) -> Quantities {
             // The depth is v^3.5, and only 0 turns the modulation off.
             return {flag(v > 0.0f), static_cast<float>(std::pow(static_cast<double>(v), 3.5))};
         }},
        {"delay_fb", 0.5f, 1.0f, 0.7f, [](auto& p) -> Quantities { return {delayOf(p).feedback.load()}; },
         [](float v) -> Quantities { return {v * v * 1.1f}; }},
        {"delay_hp", 0.0f, 1.0f, 0.2f, [](auto& p) -> Quantities { return {delayOf(p).lowCut->g.load()}; },
         [](float v) -> Quantities { return {onePoleCoefficient(32.0f + 54.0f * v)}; }, 1e-6},
        // low-pass on, coefficient
        {"delay_lp", 1.0f, 1.0f, 0.99f,
         [](auto& p) -> Quantities {
             return {flag(delayOf(p).lowPassOn.load()), delayOf(p).lowPass->g.load()};
         },
         [](float v) -> Quantities {
             // The note runs from 55 to 125. The low-pass is on for every value below exactly 1.0,
             // the default.
             return {flag(v < 1.0f), onePoleCoefficient(55.0f + 70.0f * v)};
         },
         1e-6},
        {"delay_mix", 0.5f, 1.0f, 0.42f, [](auto& p) -> Quantities { return {delayOf(p).mix.load()}; },
         itself},
        // sync on, seconds for the stored time setting (the default 0.3)
        {"delay_sync", 0.0f, 1.0f, 0.01f,
         [](auto& p) -> Quantities {
             return {flag(delayOf(p).syncOn.load()), delayOf(p).getTimeSeconds()};
         },
         [](float v) -> Quantities {
             // Only sync changes here; the seconds follow the untouched 0.3 time setting, either
             // unchanged when synced or about 0.108 s when not.
             return {flag(v > 0.0f), delaySeconds(0.3f, v > 0.0f)};
         }},
        {"delay_onoff", 0.0f, 1.0f, 0.2f,
         [](auto& p) -> Quantities { return {flag(voiceOf(p).delayOn.load())}; }, isOn},
        {"delay_modSource", 0.0f, 1.0f, 0.01f,
         [](auto& p) -> Quantities { return {flag(delayOf(p).modFromLfo.load())}; }, isOn},
        {"out_pan", 0.5f, 1.0f, 0.3f,
         [](auto& p) -> Quantities
         {
             // The pan target reaches the smoother only when a block starts, so one sample is
             // rendered before reading.
             renderOneSample(p);
             return {p.getEngine()->panSmoother.getTargetValue()};
         },
         itself},
        {"out_vol", 0.91f, 1.0f, 0.600022f,
         [](auto& p) -> Quantities
         {
             renderOneSample(p);
             return {p.getEngine()->volumeSmoother.getTargetValue()};
         },
         [](float v) -> Quantities { return {masterGain(v)}; }},
        {"bendrange", 11.0f, 11.0f, 2.5f, [](auto& p) -> Quantities { return {oscOf(p).bendRange.load()}; },
         [](float v) -> Quantities { return {v + 1.0f}; }},
        // priority, last-note flag
        {"notepriority", 0.0f, 2.0f, 1.5f,
         [](auto& p) -> Quantities
         {
             return {static_cast<double>(p.getEngine()->notePriority.load()),
                     flag(voiceOf(p).lastNotePriority.load())};
         },
         priority},
        {"cmode_reTrig", 0.0f, 1.0f, 0.01f,
         [](auto& p) -> Quantities { return {flag(voiceOf(p).retriggerOn.load())}; }, isOn},
        {"cmode_filtTrk", 1.0f, 1.0f, 0.5f,
         [](auto& p) -> Quantities { return {filterOf(p).keyTrackAmount.load()}; }, itself},
        {"cmode_lfoReset", 0.0f, 1.0f, 0.3f,
         [](auto& p) -> Quantities { return {flag(voiceOf(p).lfoResetOn.load())}; }, isOn},
        // source, target, depth, in use
        {"midiMod_source1", 0.0f, 5.0f, 2.9f, slot1,
         [](float v) -> Quantities
         {
             // The value goes through v / 6 * 6 and is then truncated: 2.9 gives 2. The slot
             // counts as in use only for a non-zero source, since setUp has already supplied
             // target 1 and depth 1.
             const int s = static_cast<int>(v / 6.0f * 6.0f);
             return {static_cast<double>(s), static_cast<double>(midiModTarget(1.0f)), midiModDepth(1.0f),
                     flag(s != 0)};
         },
         0.0, slotInUse(1)},
        {"midiMod_source2", 0.0f, 5.0f, 3.7f, slot2,
         [](float v) -> Quantities
         {
             const int s = static_cast<int>(v / 6.0f * 6.0f);
             return {static_cast<double>(s), static_cast<double>(midiModTarget(1.0f)), midiModDepth(1.0f),
                     flag(s != 0)};
         },
         0.0, slotInUse(2)},
        {"midiMod_target1", 0.0f, 6.0f, 3.5f, slot1,
         [](float v) -> Quantities {
             // Source, depth and in-use stay at what setUp gave; only the target follows v, so 3.5
             // gives 8.
             return {1.0, static_cast<double>(midiModTarget(v)), midiModDepth(1.0f), 1.0};
         },
         0.0, slotInUse(1)},
        {"midiMod_target2", 0.0f, 6.0f, 5.99f, slot2,
         [](float v) -> Quantities {
             return {1.0, static_cast<double>(midiModTarget(v)), midiModDepth(1.0f), 1.0};
         },
         0.0, slotInUse(2)},
        {"cc1_menu", 0.0f, 127.0f, 46.99f,
         [](auto& p) -> Quantities { return {static_cast<double>(voiceOf(p).cc1Number.load())}; },
         [](float v) -> Quantities { return {static_cast<double>(static_cast<int>(v))}; }},
        {"cc2_menu", 0.0f, 127.0f, 100.5f,
         [](auto& p) -> Quantities { return {static_cast<double>(voiceOf(p).cc2Number.load())}; },
         [](float v) -> Quantities { return {static_cast<double>(static_cast<int>(v))}; }},
        {"midiMod_dep1", 0.5f, 1.0f, 0.500018f, slot1,
         [](float v) -> Quantities {
             // 0.500018 lies just off the centre: it gives a depth of about 1e-4, still non-zero,
             // so the slot stays in use.
             return {1.0, static_cast<double>(midiModTarget(1.0f)), midiModDepth(v),
                     flag(midiModDepth(v) != 0.0f)};
         },
         0.0, slotInUse(1)},
        {"midiMod_dep2", 0.5f, 1.0f, 0.3f, slot2,
         [](float v) -> Quantities {
             return {1.0, static_cast<double>(midiModTarget(1.0f)), midiModDepth(v),
                     flag(midiModDepth(v) != 0.0f)};
         },
         0.0, slotInUse(2)},
        {"transp", 2.0f, 4.0f, 2.5f, [](auto& p) -> Quantities { return {oscOf(p).transpose.load()}; },
         [](float v) -> Quantities
         {
             const float semitones[] = {-24.0f, -12.0f, 0.0f, 12.0f};
             // Only the exact whole numbers 0..3 map to -24, -12, 0 and 12; 4 and the probe 2.5
             // both fall through to 24.
             for (int i = 0; i < 4; ++i)
                 if (v == static_cast<float>(i))
                     return {semitones[i]};
             return {24.0};
         }},
        {"porta_onoff", 0.0f, 1.0f, 0.01f,
         [](auto& p) -> Quantities { return {flag(voiceOf(p).portamentoOn.load())}; }, isOn},
        // glide time (10 ms units), time in samples
        {"porta_time", 0.0f, 1.0f, 0.350004f,
         [](auto& p) -> Quantities {
             return {voiceOf(p).glide->time.load(), voiceOf(p).glide->timeSamples.load()};
         },
         glide},
        // left and right wet gains
        {"delay_pan", 0.5f, 1.0f, 0.2f,
         [](auto& p) -> Quantities {
             return {p.getEngine()->delayWetGainLeft.load(), p.getEngine()->delayWetGainRight.load()};
         },
         [](float v) -> Quantities {
             // Equal-power pan of the wet signal: 0.5 gives about 0.7071 on each side, and 0.2
             // gives about 0.894 left and 0.447 right.
             return {std::sqrt(1.0f - v), std::sqrt(v)};
         }},
        // drive on, amount
        {"out_drive", 0.0f, 1.0f, 0.5f,
         [](auto& p) -> Quantities {
             return {flag(voiceOf(p).driveOn.load()), voiceOf(p).drive.getDrive()};
         },
         [](float v) -> Quantities {
             // Drive runs from 1 at 0 to 31 at 1, while the on flag is set for any positive value;
             // 0.5 gives about 6.48.
             return {flag(v > 0.0f), (twentyToThe(v) - 1.0f) / 19.0f * 30.0f + 1.0f};
         }},
        {"out_limiter", 1.0f, 1.0f, 0.01f,
         [](auto& p) -> Quantities { return {flag(p.getEngine()->limiterOn.load())}; }, isOn},
    };
    return table;
}

::testing::AssertionResult matches(const Quantities& actual, const Quantities& expected, double tolerance)
{
    // A count mismatch fails before any value is compared.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " quantities, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
    {
        // A tolerance of 0 demands identical doubles. Otherwise the allowed error is relative to
        // the expected value, so an expected 0 still has to match exactly.
        const bool same = tolerance == 0.0
                              ? actual[i] == expected[i]
                              : std::abs(actual[i] - expected[i]) <= tolerance * std::abs(expected[i]);
        if (!same)
            return ::testing::AssertionFailure() << "quantity " << i << " is " << std::setprecision(17)
                                                 << actual[i] << ", expected " << expected[i];
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(ParameterDispatch, TheTableHoldsEverySoundParameterInOrder)
{
    TarvikAudioProcessor processor;
    const auto& table = handlers();
    // 61 entries cover indices 0..60, up to out_limiter; the rnd_onoff parameters from index 61
    // have no handler here.
    ASSERT_EQ(table.size(), 61u);
    for (size_t i = 0; i < table.size(); ++i)
    {
        const int index = static_cast<int>(i);
        // Each check uses the loop position as the parameter index, so a row out of order fails at
        // that row.
        EXPECT_EQ(juce::String(table[i].id), processor.paramTable->getID(index));
        EXPECT_EQ(table[i].defaultValue, processor.paramTable->getDefault(index)) << table[i].id;
        EXPECT_EQ(table[i].rangeEnd, processor.paramTable->getRange(index).end) << table[i].id;
    }
}

// Each handler at 0, its default, the end of its range and one odd value, in turn on one
// processor: the handlers keep no memory, so the order does not matter.
TEST(ParameterDispatch, EveryHandlerGivesItsEngineQuantities)
{
    for (const auto& handler : handlers())
    {
        // A fresh processor for each handler, running at 44100 Hz to match the sample-based
        // curves; the four values for one handler are applied in turn on it.
        TarvikAudioProcessor processor;
        processor.setPlayConfigDetails(0, 2, 44100.0, 512);
        if (handler.setUp)
            handler.setUp(processor);
        // Where the default equals 0 or the range end, that value is simply applied twice.
        for (const float value : {0.0f, handler.defaultValue, handler.rangeEnd, handler.oddValue})
        {
            processor.parameterChanged(handler.id, value);
            EXPECT_TRUE(matches(handler.read(processor), handler.expected(value), handler.tolerance))
                << handler.id << " = " << std::setprecision(9) << value;
        }
    }
}

// The figures the curves are known by, to the precision they are given in.
TEST(ParameterDispatch, CurvesGiveTheirKnownFigures)
{
    // quantity selects one entry of the handler's reader output, and tolerance is an absolute
    // bound passed to EXPECT_NEAR.
    const struct
    {
        const char* id;
        float value;
        size_t quantity;
        double figure;
        double tolerance;
    } figures[] = {
        {"vco1_fine", 0.51f, 0, 0.0498, 1e-4},
        {"vco1_fine", 0.49f, 0, -0.0498, 1e-4},
        {"vco1_fine", 1.0f, 0, 2.0, 1e-6},
        {"vco2_modDep", 0.75f, 3, 0.35355, 1e-5},
        {"vcf_mod", 1.0f, 1, 1.1025, 1e-6},
        {"vcf_mod", 0.0f, 1, -1.21, 1e-6},
        {"vcf_lphp", 0.5f, 0, 0.63728, 1e-5},
        {"vcf_lphp", 0.5f, 1, 0.63728, 1e-5},
        {"vcf_reso", 0.0f, 0, 0.5005, 1e-4},
        {"vcf_reso", 1.0f, 0, 16.67, 1e-2},
        {"env1_atk", 0.25f, 0, 0.011715 * 44100.0, 0.05},
        {"env2_dec", 0.5f, 0, 0.371419 * 44100.0, 0.05},
        {"env2_dec", 0.75f, 1, 3.807112 * 44100.0, 0.05},
        {"env2_dec", 1.0f, 1, 20.0 * 44100.0, 0.05},
        {"lfo_rate", 0.3f, 1, 0.66391 / 44100.0, 1e-5 / 44100.0},
        {"lfo_rate", 1.0f, 1, 55.0 / 44100.0, 1e-4 / 44100.0},
        {"delay_time", 0.5f, 1, 0.2073, 1e-4},
        {"out_vol", 0.91f, 0, 0.80887, 1e-5},
        {"out_vol", 0.0f, 0, 0.01, 1e-8},
        {"out_vol", 0.25f, 0, 0.1, 1e-7},
        {"porta_time", 0.5f, 0, 10.6148, 1e-4},
        {"porta_time", 0.0f, 1, 4.41, 1e-4},
        {"porta_time", 1.0f, 1, 26460.0, 0.01},
    };

    for (const auto& f : figures)
    {
        const auto& table = handlers();
        // Looks the handler up by ID, so the figures may appear in any order and the same
        // parameter may appear several times.
        const auto handler = std::find_if(table.begin(), table.end(),
                                          [&](const Handler& h) { return std::string(h.id) == f.id; });
        ASSERT_NE(handler, table.end()) << f.id;
        TarvikAudioProcessor processor;
        processor.setPlayConfigDetails(0, 2, 44100.0, 512);
        processor.parameterChanged(f.id, f.value);
        const auto quantities = handler->read(processor);
        ASSERT_LT(f.quantity, quantities.size()) << f.id;
        // Each figure runs on its own fresh processor, so no earlier figure's setting carries
        // over.
        EXPECT_NEAR(quantities[f.quantity], f.figure, f.tolerance) << f.id << " = " << f.value;
    }
}

TEST(ParameterDispatch, SubOscillatorGainFollowsTheLastWaveformChange)
{
    TarvikAudioProcessor processor;
    OscillatorSection& osc = oscOf(processor);
    processor.parameterChanged("vcf_sub", 1.0f);         // noise
    processor.parameterChanged("subosc_waveform", 0.0f); // waveform change while noise is selected
    // With noise selected, a waveform change sets the gain to 1.0, not the 1.5 that the handler
    // table expects while the sub-oscillator is the chosen source.
    EXPECT_EQ(osc.subGain.load(), 1.0f);
    processor.parameterChanged("vcf_sub", 0.0f); // back to the sub-oscillator: gain kept
    EXPECT_EQ(osc.subGain.load(), 1.0f);
    processor.parameterChanged("subosc_waveform", 1.0f);
    // Only a new waveform change sets the gain again: waveform 1 gives 0.5.
    EXPECT_EQ(osc.subGain.load(), 0.5f);
}

TEST(ParameterDispatch, OscillatorDepthOutsideTheRangeChangesNothing)
{
    TarvikAudioProcessor processor;
    // 0.25 lies below the centre with b = 0.5, so pitch depth becomes 0.5 and modulation is on.
    processor.parameterChanged("vco1_modDep", 0.25f);
    // 1.5 is outside 0..1; the checks below require that the previous depth and on state are kept.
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
    // rnd_onoff_lfo has no sound handler and no_such_parameter matches nothing; both calls must
    // neither throw nor change the engine.
    processor.parameterChanged("rnd_onoff_lfo", 0.0f);
    processor.parameterChanged("no_such_parameter", 0.3f);

    SynthVoice& voice = voiceOf(processor);
    EXPECT_TRUE(std::isfinite(voice.filter->cutoff.load()));
    EXPECT_TRUE(std::isfinite(voice.filter->core.q.load()));
    EXPECT_TRUE(std::isfinite(voice.env1.getAttackRate()));
    EXPECT_TRUE(std::isfinite(voice.lfo.getIncrement()));

    juce::AudioBuffer<float> buffer(2, 4096);
    juce::MidiBuffer midi;
    // A full-velocity note at the start of the block, so the output must be non-zero if the engine
    // still plays.
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    processor.setPlayConfigDetails(0, 2, 44100.0, 4096);
    processor.processBlock(buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4096; ++i)
            ASSERT_TRUE(std::isfinite(buffer.getSample(c, i)));
    // The block must contain some sound, so the finiteness above does not come from silence.
    EXPECT_GT(buffer.getMagnitude(0, 0, 4096), 0.0f);
}

TEST(ParameterDispatch, TransitionsThatActOnEveryCall)
{
    TarvikAudioProcessor processor;
    SynthEngine& engine = *processor.getEngine();
    // Note priority: every call forgets the held keys, even with an unchanged value.
    engine.noteOn(1.0f, 60);
    // Set to its current value 0, yet the held key 60 is dropped, so only 62 remains on the stack.
    processor.parameterChanged("notepriority", 0.0f);
    engine.noteOn(1.0f, 62);
    EXPECT_EQ(engine.noteStack->size(), 1);

    // Delay off: every call zeroes the line (at the next block), even when the delay was off.
    DelayEffect& delay = *voiceOf(processor).delay;
    // Fills the delay line with a known non-zero value, so zeroing can be seen.
    delay.buffer.fill(0.25f);
    // The delay is already off by default, yet this call still zeroes the line once the next block
    // runs.
    processor.parameterChanged("delay_onoff", 0.0f);
    processor.setPlayConfigDetails(0, 2, 44100.0, 64);
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
    for (float x : delay.buffer)
        ASSERT_EQ(x, 0.0f);
}
