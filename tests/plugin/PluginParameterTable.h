/*
 * Lists, in host order, the 68 parameters that each built plug-in must expose, together with their
 * names, range ends, stepping and normalised defaults, and finds a row by its identifier. The
 * parameter tests walk the table row by row against the plug-in's parameter list and saved state.
 * parameterIndex is constexpr, so a lookup can also be made at compile time.
 */
#pragma once

#include <array>

// What a host must find for each of the plug-in's own parameters, in host order: the identifier,
// the name it shows, the end of the value range (every range starts at 0), whether the value moves
// in whole steps, and the default in the normalised 0..1 form that hosts exchange.
struct ParameterRow
{
    // parameterIndex matches this byte for byte. The parameter tests also read the saved state's
    // attribute under this name.
    const char* id;
    const char* name;
    // The text a host shows is expected to read as value × rangeEnd. For example, bendrange at 0.5
    // shows about 5.5, within 1e-4 × 11.
    float rangeEnd;
    // Only vcf_modSource is stepped. A value set for it is expected to round to the nearer whole
    // step, so 0.4 reads back as 0.
    bool stepped;
    // This is compared exactly with the parameter's value right after loading. testValueFor avoids
    // it, so that every test value differs from it.
    float normalisedDefault;
};

// This fixes the array's size. The tests also expect exactly this many of the plug-in's own
// parameters before any that a wrapper adds.
inline constexpr int numOwnParameters = 68;

// clang-format off
inline constexpr std::array<ParameterRow, numOwnParameters> parameterTable{{
    {"vco1_coarse",      "VCO1 Coarse",            1.0f,   false, 0.5f},
    {"vco1_fine",        "VCO1 Fine",              1.0f,   false, 0.5f},
    {"vco1_modDep",      "VCO1 Mod Depth",         1.0f,   false, 0.5f},
    {"vco1_pw",          "VCO1 Pulse Width",       1.0f,   false, 0.5f},
    {"vco1_modSource",   "VCO1 Mod Source",        1.0f,   false, 0.0f},
    {"vco2_coarse",      "VCO2 Coarse",            1.0f,   false, 0.5f},
    {"vco2_fine",        "VCO2 Fine",              1.0f,   false, 0.5f},
    {"vco2_modDep",      "VCO2 Mod Depth",         1.0f,   false, 0.5f},
    {"vco2_pw",          "VCO2 Pulse Width",       1.0f,   false, 0.5f},
    {"vco2_modSource",   "VCO2 Mod Source",        1.0f,   false, 0.0f},
    {"osc_sync",         "Osc Sync",               1.0f,   false, 0.0f},
    {"subosc_waveform",  "Sub Osc Waveform",       1.0f,   false, 1.0f},
    {"vcf_cf",           "VCF Cutoff",             1.0f,   false, 1.0f},
    {"vcf_reso",         "VCF Resonance",          1.0f,   false, 0.0f},
    {"vcf_mod",          "VCF Mod Depth",          1.0f,   false, 0.5f},
    {"vcf_lphp",         "VCF Filter Output",      1.0f,   false, 0.0f},
    {"vcf_modSource",    "VCF Mod Source",         1.0f,   true,  0.0f},
    {"vcf_bpSwitch",     "VCF Bandpass Switch",    1.0f,   false, 0.0f},
    {"vcf_vco1",         "VCO1 Level",             1.0f,   false, 1.0f},
    {"vcf_vco2",         "VCO2 Level",             1.0f,   false, 0.5f},
    {"vcf_sub",          "Sub Level",              1.0f,   false, 0.5f},
    {"env1_atk",         "Env1 Attack",            1.0f,   false, 0.0f},
    {"env1_dec",         "Env1 Decay",             1.0f,   false, 0.5f},
    {"env1_sus",         "Env1 Sustain",           1.0f,   false, 0.9f},
    {"env1_velo",        "Env1 Velo Switch",       1.0f,   false, 0.0f},
    {"env2_atk",         "Env2 Attack",            1.0f,   false, 0.0f},
    {"env2_dec",         "Env2 Decay",             1.0f,   false, 0.5f},
    {"env2_sus",         "Env2 Sustain",           1.0f,   false, 0.9f},
    {"env2_velo",        "Env2 Velo Switch",       1.0f,   false, 0.0f},
    {"lfo_rate",         "LFO Rate",               1.0f,   false, 0.3f},
    {"lfo_phase",        "LFO Phase",              1.0f,   false, 0.0f},
    {"delay_time",       "Delay Time",             1.0f,   false, 0.3f},
    {"delay_mod",        "Delay Modulation",       1.0f,   false, 0.0f},
    {"delay_fb",         "Delay Feedback",         1.0f,   false, 0.5f},
    {"delay_hp",         "Delay HP",               1.0f,   false, 0.0f},
    {"delay_lp",         "Delay LP",               1.0f,   false, 1.0f},
    {"delay_mix",        "Delay Mix",              1.0f,   false, 0.5f},
    {"delay_sync",       "Delay Sync",             1.0f,   false, 0.0f},
    {"delay_onoff",      "Delay On/Off",           1.0f,   false, 0.0f},
    {"delay_modSource",  "Delay Mod Source",       1.0f,   false, 0.0f},
    {"out_pan",          "Pan",                    1.0f,   false, 0.5f},
    {"out_vol",          "Master Volume",          1.0f,   false, 0.91f},
    {"bendrange",        "PitchBend Range",        11.0f,  false, 1.0f},
    {"notepriority",     "Note Priority",          2.0f,   false, 0.0f},
    {"cmode_reTrig",     "Mode ReTrig",            1.0f,   false, 0.0f},
    {"cmode_filtTrk",    "Mode Filter Track",      1.0f,   false, 1.0f},
    {"cmode_lfoReset",   "Mode LFO Reset",         1.0f,   false, 0.0f},
    {"midiMod_source1",  "Mod Source1",            5.0f,   false, 0.0f},
    {"midiMod_source2",  "Mod Source2",            5.0f,   false, 0.0f},
    {"midiMod_target1",  "Mod Target1",            6.0f,   false, 0.0f},
    {"midiMod_target2",  "Mod Target2",            6.0f,   false, 0.0f},
    {"cc1_menu",         "CC1 Menu",               127.0f, false, 0.0f},
    {"cc2_menu",         "CC2 Menu",               127.0f, false, 0.0f},
    {"midiMod_dep1",     "Mod Depth1",             1.0f,   false, 0.5f},
    {"midiMod_dep2",     "Mod Depth2",             1.0f,   false, 0.5f},
    {"transp",           "Transpose",              4.0f,   false, 0.5f},
    {"porta_onoff",      "Portament Switch",       1.0f,   false, 0.0f},
    {"porta_time",       "Portament Time",         1.0f,   false, 0.0f},
    {"delay_pan",        "Delay Pan",              1.0f,   false, 0.5f},
    {"out_drive",        "Drive",                  1.0f,   false, 0.0f},
    {"out_limiter",      "Limiter",                1.0f,   false, 1.0f},
    {"rnd_onoff_vco1",   "Randomize On/Off VCO1",  1.0f,   false, 1.0f},
    {"rnd_onoff_vco2",   "Randomize On/Off VCO2",  1.0f,   false, 1.0f},
    {"rnd_onoff_vcf",    "Randomize On/Off VCF",   1.0f,   false, 1.0f},
    {"rnd_onoff_env1",   "Randomize On/Off ENV1",  1.0f,   false, 1.0f},
    {"rnd_onoff_env2",   "Randomize On/Off ENV2",  1.0f,   false, 1.0f},
    {"rnd_onoff_lfo",    "Randomize On/Off LFO",   1.0f,   false, 1.0f},
    {"rnd_onoff_delay",  "Randomize On/Off Delay", 1.0f,   false, 1.0f},
}};
// clang-format on

// Host-order position of a parameter in the table, or -1.
constexpr int parameterIndex(const char* id)
{
    // The scan runs in host order, and the first row whose identifier matches gives the index.
    for (int i = 0; i < numOwnParameters; ++i)
    {
        const char* a = parameterTable[static_cast<size_t>(i)].id;
        const char* b = id;
        // Characters are compared until the table's identifier ends or the two strings differ.
        while (*a != '\0' && *a == *b)
        {
            ++a;
            ++b;
        }
        // A match needs both strings to end together, so a prefix does not match. For example,
        // "vco1" against "vco1_coarse" stops with '_' facing the terminator, and the scan moves
        // on.
        if (*a == *b)
            return i;
    }
    // -1 is returned when no row carries the identifier, so a caller must test for it before
    // indexing the table.
    return -1;
}
