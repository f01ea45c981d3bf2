/*
 * Holds the plug-in's parameter definitions as one constant table of rows and copies them into
 * four index-keyed arrays when an object is built. Each getter then reads one array by index, so a
 * row's position in the table is the parameter's index everywhere it is used.
 */
#include "core/ParamDefinitionTable.h"

namespace
{

// One row of the table. start, end and interval become a juce::NormalisableRange, so interval 0
// leaves the range continuous and a non-zero interval snaps values to steps of that size.
struct Definition
{
    const char* id;
    const char* displayName;
    // This is the plain range the host shows. Most rows span 0..1, while rows such as "cc1_menu"
    // span 0..127 and "notepriority" spans 0..2.
    float start;
    float end;
    float interval;     // 0: continuous
    float defaultValue; // in the parameter's own range
};

// clang-format off
constexpr Definition definitions[ParamDefinitionTable::numParameters] = {
    {"vco1_coarse", "VCO1 Coarse", 0.0f, 1.0f, 0.0f, 0.5f}, // 0
    {"vco1_fine", "VCO1 Fine", 0.0f, 1.0f, 0.0f, 0.5f}, // 1
    {"vco1_modDep", "VCO1 Mod Depth", 0.0f, 1.0f, 0.0f, 0.5f}, // 2
    {"vco1_pw", "VCO1 Pulse Width", 0.0f, 1.0f, 0.0f, 0.5f}, // 3
    {"vco1_modSource", "VCO1 Mod Source", 0.0f, 1.0f, 0.0f, 0.0f}, // 4
    {"vco2_coarse", "VCO2 Coarse", 0.0f, 1.0f, 0.0f, 0.5f}, // 5
    {"vco2_fine", "VCO2 Fine", 0.0f, 1.0f, 0.0f, 0.5f}, // 6
    {"vco2_modDep", "VCO2 Mod Depth", 0.0f, 1.0f, 0.0f, 0.5f}, // 7
    {"vco2_pw", "VCO2 Pulse Width", 0.0f, 1.0f, 0.0f, 0.5f}, // 8
    {"vco2_modSource", "VCO2 Mod Source", 0.0f, 1.0f, 0.0f, 0.0f}, // 9
    {"osc_sync", "Osc Sync", 0.0f, 1.0f, 0.0f, 0.0f}, // 10
    {"subosc_waveform", "Sub Osc Waveform", 0.0f, 1.0f, 0.0f, 1.0f}, // 11
    {"vcf_cf", "VCF Cutoff", 0.0f, 1.0f, 0.0f, 1.0f}, // 12
    {"vcf_reso", "VCF Resonance", 0.0f, 1.0f, 0.0f, 0.0f}, // 13
    {"vcf_mod", "VCF Mod Depth", 0.0f, 1.0f, 0.0f, 0.5f}, // 14
    {"vcf_lphp", "VCF Filter Output", 0.0f, 1.0f, 0.0f, 0.0f}, // 15
    {"vcf_modSource", "VCF Mod Source", 0.0f, 1.0f, 1.0f, 0.0f}, // 16
    {"vcf_bpSwitch", "VCF Bandpass Switch", 0.0f, 1.0f, 0.0f, 0.0f}, // 17
    {"vcf_vco1", "VCO1 Level", 0.0f, 1.0f, 0.0f, 1.0f}, // 18
    {"vcf_vco2", "VCO2 Level", 0.0f, 1.0f, 0.0f, 0.5f}, // 19
    {"vcf_sub", "Sub Level", 0.0f, 1.0f, 0.0f, 0.5f}, // 20
    {"env1_atk", "Env1 Attack", 0.0f, 1.0f, 0.0f, 0.0f}, // 21
    {"env1_dec", "Env1 Decay", 0.0f, 1.0f, 0.0f, 0.5f}, // 22
    {"env1_sus", "Env1 Sustain", 0.0f, 1.0f, 0.0f, 0.9f}, // 23
    {"env1_velo", "Env1 Velo Switch", 0.0f, 1.0f, 0.0f, 0.0f}, // 24
    {"env2_atk", "Env2 Attack", 0.0f, 1.0f, 0.0f, 0.0f}, // 25
    {"env2_dec", "Env2 Decay", 0.0f, 1.0f, 0.0f, 0.5f}, // 26
    {"env2_sus", "Env2 Sustain", 0.0f, 1.0f, 0.0f, 0.9f}, // 27
    {"env2_velo", "Env2 Velo Switch", 0.0f, 1.0f, 0.0f, 0.0f}, // 28
    {"lfo_rate", "LFO Rate", 0.0f, 1.0f, 0.0f, 0.3f}, // 29
    {"lfo_phase", "LFO Phase", 0.0f, 1.0f, 0.0f, 0.0f}, // 30
    {"delay_time", "Delay Time", 0.0f, 1.0f, 0.0f, 0.3f}, // 31
    {"delay_mod", "Delay Modulation", 0.0f, 1.0f, 0.0f, 0.0f}, // 32
    {"delay_fb", "Delay Feedback", 0.0f, 1.0f, 0.0f, 0.5f}, // 33
    {"delay_hp", "Delay HP", 0.0f, 1.0f, 0.0f, 0.0f}, // 34
    {"delay_lp", "Delay LP", 0.0f, 1.0f, 0.0f, 1.0f}, // 35
    {"delay_mix", "Delay Mix", 0.0f, 1.0f, 0.0f, 0.5f}, // 36
    {"delay_sync", "Delay Sync", 0.0f, 1.0f, 0.0f, 0.0f}, // 37
    {"delay_onoff", "Delay On/Off", 0.0f, 1.0f, 0.0f, 0.0f}, // 38
    {"delay_modSource", "Delay Mod Source", 0.0f, 1.0f, 0.0f, 0.0f}, // 39
    {"out_pan", "Pan", 0.0f, 1.0f, 0.0f, 0.5f}, // 40
    {"out_vol", "Master Volume", 0.0f, 1.0f, 0.0f, 0.91f}, // 41
    {"bendrange", "PitchBend Range", 0.0f, 11.0f, 0.0f, 11.0f}, // 42
    {"notepriority", "Note Priority", 0.0f, 2.0f, 0.0f, 0.0f}, // 43
    {"cmode_reTrig", "Mode ReTrig", 0.0f, 1.0f, 0.0f, 0.0f}, // 44
    {"cmode_filtTrk", "Mode Filter Track", 0.0f, 1.0f, 0.0f, 1.0f}, // 45
    {"cmode_lfoReset", "Mode LFO Reset", 0.0f, 1.0f, 0.0f, 0.0f}, // 46
    {"midiMod_source1", "Mod Source1", 0.0f, 5.0f, 0.0f, 0.0f}, // 47
    {"midiMod_source2", "Mod Source2", 0.0f, 5.0f, 0.0f, 0.0f}, // 48
    {"midiMod_target1", "Mod Target1", 0.0f, 6.0f, 0.0f, 0.0f}, // 49
    {"midiMod_target2", "Mod Target2", 0.0f, 6.0f, 0.0f, 0.0f}, // 50
    {"cc1_menu", "CC1 Menu", 0.0f, 127.0f, 0.0f, 0.0f}, // 51
    {"cc2_menu", "CC2 Menu", 0.0f, 127.0f, 0.0f, 0.0f}, // 52
    {"midiMod_dep1", "Mod Depth1", 0.0f, 1.0f, 0.0f, 0.5f}, // 53
    {"midiMod_dep2", "Mod Depth2", 0.0f, 1.0f, 0.0f, 0.5f}, // 54
    {"transp", "Transpose", 0.0f, 4.0f, 0.0f, 2.0f}, // 55
    {"porta_onoff", "Portament Switch", 0.0f, 1.0f, 0.0f, 0.0f}, // 56
    {"porta_time", "Portament Time", 0.0f, 1.0f, 0.0f, 0.0f}, // 57
    {"delay_pan", "Delay Pan", 0.0f, 1.0f, 0.0f, 0.5f}, // 58
    {"out_drive", "Drive", 0.0f, 1.0f, 0.0f, 0.0f}, // 59
    {"out_limiter", "Limiter", 0.0f, 1.0f, 0.0f, 1.0f}, // 60
    {"rnd_onoff_vco1", "Randomize On/Off VCO1", 0.0f, 1.0f, 0.0f, 1.0f}, // 61
    {"rnd_onoff_vco2", "Randomize On/Off VCO2", 0.0f, 1.0f, 0.0f, 1.0f}, // 62
    {"rnd_onoff_vcf", "Randomize On/Off VCF", 0.0f, 1.0f, 0.0f, 1.0f}, // 63
    {"rnd_onoff_env1", "Randomize On/Off ENV1", 0.0f, 1.0f, 0.0f, 1.0f}, // 64
    {"rnd_onoff_env2", "Randomize On/Off ENV2", 0.0f, 1.0f, 0.0f, 1.0f}, // 65
    {"rnd_onoff_lfo", "Randomize On/Off LFO", 0.0f, 1.0f, 0.0f, 1.0f}, // 66
    {"rnd_onoff_delay", "Randomize On/Off Delay", 0.0f, 1.0f, 0.0f, 1.0f}, // 67
};
// clang-format on

} // namespace

// The arrays are full once the constructor returns, and the getters rely on that when they index
// them.
ParamDefinitionTable::ParamDefinitionTable()
{
    initParamDefinitions();
}

ParamDefinitionTable::~ParamDefinitionTable()
{
    ids.clear();
    displayNames.clear();
    ranges.clear();
    defaults.clear();
}

void ParamDefinitionTable::initParamDefinitions()
{
    // Resizing first gives each array numParameters elements, so each set below replaces the
    // element at its index. juce::Array::set adds to the end when the index is past the size, so
    // without the resize the rows would only line up by the order of the calls.
    ids.resize(numParameters);
    displayNames.resize(numParameters);
    ranges.resize(numParameters);
    defaults.resize(numParameters);

    // Walks the table in index order, so row 16 ("vcf_modSource") lands at index 16 in all four
    // arrays.
    for (int index = 0; index < numParameters; ++index)
    {
        const Definition& definition = definitions[index];
        ids.set(index, definition.id);
        displayNames.set(index, definition.displayName);
        // Row 16 has interval 1 over 0..1, so its range snaps every value to 0 or 1; row 42
        // ("bendrange") has interval 0 and is continuous over 0..11.
        ranges.set(index,
                   juce::NormalisableRange<float>(definition.start, definition.end, definition.interval));
        // Stored in the parameter's own range, not normalised: "transp" keeps 2.0, which its 0..4
        // range maps to 0.5.
        defaults.set(index, definition.defaultValue);
    }
}

// The ID names the attribute that holds this parameter in a saved state;
// LegacyParamKeys::readValue reads that attribute when an old state has no other row for the
// index.
juce::String ParamDefinitionTable::getID(int index) const
{
    return ids.getReference(index);
}

// Only shown to the host; saved states are keyed by the ID.
juce::String ParamDefinitionTable::getName(int index) const
{
    return displayNames.getReference(index);
}

// Carries the row's interval, so a stepped parameter stays stepped wherever this range is used.
juce::NormalisableRange<float> ParamDefinitionTable::getRange(int index) const
{
    return ranges.getReference(index);
}

// A plain value. getRange(index).convertTo0to1 turns it into the normalised default that
// LegacyParamKeys::readValue takes, so bendrange's 11.0 gives 1.0.
float ParamDefinitionTable::getDefault(int index) const
{
    return defaults.getReference(index);
}
