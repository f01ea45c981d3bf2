/*
 * Checks that the parameter table and the host-facing parameter list agree with one fixed list of
 * 68 expected parameters. ExpectedParameter rows give each parameter's index, ID, display name,
 * range and default, both in its own range and normalised. The first test reads
 * ParamDefinitionTable directly. The second builds a full TarvikAudioProcessor and checks every
 * host parameter against the same rows, including flags, step counts and text round trips. The
 * third uses ParamTestProcessor to capture the value each parameter change delivers, and checks
 * that only the stepped parameter snaps to whole numbers.
 */
#include "ParamTestProcessor.h"

#include "core/ParamDefinitionTable.h"
#include "core/TarvikAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace
{

// One row per parameter. The two defaults are tied by the range: bendrange's 11.0 over 0..11 is
// 1.0 normalised, and transp's 2.0 over 0..4 is 0.5.
struct ExpectedParameter
{
    // Every test looks parameters up by this field, not by the row's position in the array.
    int index;
    const char* id;
    const char* displayName;
    float start;
    float end;
    // 0 means continuous; vcf_modSource is the only row with a step (1.0), and the step-dependent
    // checks branch on interval > 0.
    float interval;
    float defaultValue;           // in the parameter's own range
    float normalisedDefaultValue; // as hosts and the saved state see it
};

// clang-format off
const ExpectedParameter expectedParameters[] = {
    {0, "vco1_coarse", "VCO1 Coarse", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {1, "vco1_fine", "VCO1 Fine", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {2, "vco1_modDep", "VCO1 Mod Depth", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {3, "vco1_pw", "VCO1 Pulse Width", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {4, "vco1_modSource", "VCO1 Mod Source", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {5, "vco2_coarse", "VCO2 Coarse", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {6, "vco2_fine", "VCO2 Fine", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {7, "vco2_modDep", "VCO2 Mod Depth", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {8, "vco2_pw", "VCO2 Pulse Width", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {9, "vco2_modSource", "VCO2 Mod Source", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {10, "osc_sync", "Osc Sync", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {11, "subosc_waveform", "Sub Osc Waveform", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {12, "vcf_cf", "VCF Cutoff", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {13, "vcf_reso", "VCF Resonance", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {14, "vcf_mod", "VCF Mod Depth", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {15, "vcf_lphp", "VCF Filter Output", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {16, "vcf_modSource", "VCF Mod Source", 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
    {17, "vcf_bpSwitch", "VCF Bandpass Switch", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {18, "vcf_vco1", "VCO1 Level", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {19, "vcf_vco2", "VCO2 Level", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {20, "vcf_sub", "Sub Level", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {21, "env1_atk", "Env1 Attack", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {22, "env1_dec", "Env1 Decay", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {23, "env1_sus", "Env1 Sustain", 0.0f, 1.0f, 0.0f, 0.9f, 0.9f},
    {24, "env1_velo", "Env1 Velo Switch", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {25, "env2_atk", "Env2 Attack", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {26, "env2_dec", "Env2 Decay", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {27, "env2_sus", "Env2 Sustain", 0.0f, 1.0f, 0.0f, 0.9f, 0.9f},
    {28, "env2_velo", "Env2 Velo Switch", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {29, "lfo_rate", "LFO Rate", 0.0f, 1.0f, 0.0f, 0.3f, 0.3f},
    {30, "lfo_phase", "LFO Phase", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {31, "delay_time", "Delay Time", 0.0f, 1.0f, 0.0f, 0.3f, 0.3f},
    {32, "delay_mod", "Delay Modulation", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {33, "delay_fb", "Delay Feedback", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {34, "delay_hp", "Delay HP", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {35, "delay_lp", "Delay LP", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {36, "delay_mix", "Delay Mix", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {37, "delay_sync", "Delay Sync", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {38, "delay_onoff", "Delay On/Off", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {39, "delay_modSource", "Delay Mod Source", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {40, "out_pan", "Pan", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {41, "out_vol", "Master Volume", 0.0f, 1.0f, 0.0f, 0.91f, 0.91f},
    {42, "bendrange", "PitchBend Range", 0.0f, 11.0f, 0.0f, 11.0f, 1.0f},
    {43, "notepriority", "Note Priority", 0.0f, 2.0f, 0.0f, 0.0f, 0.0f},
    {44, "cmode_reTrig", "Mode ReTrig", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {45, "cmode_filtTrk", "Mode Filter Track", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {46, "cmode_lfoReset", "Mode LFO Reset", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {47, "midiMod_source1", "Mod Source1", 0.0f, 5.0f, 0.0f, 0.0f, 0.0f},
    {48, "midiMod_source2", "Mod Source2", 0.0f, 5.0f, 0.0f, 0.0f, 0.0f},
    {49, "midiMod_target1", "Mod Target1", 0.0f, 6.0f, 0.0f, 0.0f, 0.0f},
    {50, "midiMod_target2", "Mod Target2", 0.0f, 6.0f, 0.0f, 0.0f, 0.0f},
    {51, "cc1_menu", "CC1 Menu", 0.0f, 127.0f, 0.0f, 0.0f, 0.0f},
    {52, "cc2_menu", "CC2 Menu", 0.0f, 127.0f, 0.0f, 0.0f, 0.0f},
    {53, "midiMod_dep1", "Mod Depth1", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {54, "midiMod_dep2", "Mod Depth2", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {55, "transp", "Transpose", 0.0f, 4.0f, 0.0f, 2.0f, 0.5f},
    {56, "porta_onoff", "Portament Switch", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {57, "porta_time", "Portament Time", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {58, "delay_pan", "Delay Pan", 0.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {59, "out_drive", "Drive", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    {60, "out_limiter", "Limiter", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {61, "rnd_onoff_vco1", "Randomize On/Off VCO1", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {62, "rnd_onoff_vco2", "Randomize On/Off VCO2", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {63, "rnd_onoff_vcf", "Randomize On/Off VCF", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {64, "rnd_onoff_env1", "Randomize On/Off ENV1", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {65, "rnd_onoff_env2", "Randomize On/Off ENV2", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {66, "rnd_onoff_lfo", "Randomize On/Off LFO", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    {67, "rnd_onoff_delay", "Randomize On/Off Delay", 0.0f, 1.0f, 0.0f, 1.0f, 1.0f},
};
// clang-format on

constexpr int numExpected = static_cast<int>(std::size(expectedParameters));

TEST(ParamDefinitionTable, HoldsEveryDefinitionInIndexOrder)
{
    // Fixing the count on both sides makes a parameter added to only the table or only this list
    // fail here, before the per-row checks run.
    ASSERT_EQ(numExpected, 68);
    ASSERT_EQ(ParamDefinitionTable::numParameters, numExpected);

    const ParamDefinitionTable table;
    // Filled with every ID read back from the table; if two indices share an ID, the set ends up
    // smaller than 68.
    std::set<std::string> ids;

    for (const auto& expected : expectedParameters)
    {
        // Tags every failure inside this iteration with the parameter's ID.
        SCOPED_TRACE(expected.id);
        const int index = expected.index;
        EXPECT_EQ(table.getID(index), expected.id);
        EXPECT_EQ(table.getName(index), expected.displayName);
        // Compared in the parameter's own range, so transp must return 2.0 here and not 0.5.
        EXPECT_EQ(table.getDefault(index), expected.defaultValue);

        const auto range = table.getRange(index);
        EXPECT_EQ(range.start, expected.start);
        EXPECT_EQ(range.end, expected.end);
        EXPECT_EQ(range.interval, expected.interval);
        // A skew of 1 with no symmetric skew keeps the mapping linear, so the normalised value is
        // simply (value - start) / (end - start).
        EXPECT_EQ(range.skew, 1.0f);
        EXPECT_FALSE(range.symmetricSkew);
        // Traced for transp: (2 - 0) / (4 - 0) = 0.5, the row's normalised default. This is
        // compared exactly, so the table's default must land on that float.
        EXPECT_EQ(range.convertTo0to1(expected.defaultValue), expected.normalisedDefaultValue);

        ids.insert(table.getID(index).toStdString());
    }

    // The message is shown only when the set holds fewer than 68 distinct IDs.
    EXPECT_EQ(ids.size(), 68u) << "parameter IDs must be unique";
}

// What a host sees: the processor's parameter list, in table order, with names, labels, ranges,
// defaults and the flags the wrappers report.
TEST(HostParameters, ListTheTableInIndexOrderWithNamesRangesAndDefaults)
{
    TarvikAudioProcessor processor;
    const auto& hostParameters = processor.getParameters();
    // Both the host list and paramIds must hold exactly one entry per row before they are indexed
    // by row.
    ASSERT_EQ(hostParameters.size(), numExpected);
    ASSERT_EQ(processor.paramIds.size(), numExpected);
    EXPECT_EQ(processor.getValueTreeState().state.getType().toString(), "TARVIK");

    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE(expected.id);
        const int index = expected.index;
        // A null result means the host parameter is not a ranged parameter; the ASSERT stops only
        // this row's checks.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*>(hostParameters[index]);
        ASSERT_NE(parameter, nullptr);

        EXPECT_EQ(parameter->getParameterIndex(), index);
        EXPECT_EQ(parameter->paramID, expected.id);
        EXPECT_EQ(processor.paramIds[index], expected.id);
        // Looking the ID up in the value tree state must return the very same object the host list
        // holds.
        EXPECT_EQ(processor.getValueTreeState().getParameter(expected.id), parameter);
        EXPECT_EQ(parameter->getName(1024), expected.displayName);
        // The label is expected to equal the display name as well, not a unit string.
        EXPECT_EQ(parameter->getLabel(), expected.displayName);

        const auto& range = parameter->getNormalisableRange();
        EXPECT_EQ(range.start, expected.start);
        EXPECT_EQ(range.end, expected.end);
        EXPECT_EQ(range.interval, expected.interval);
        EXPECT_EQ(range.skew, 1.0f);

        // Defaults and current values as hosts read them are normalised, and so are the
        // processor's index-based getters below.
        EXPECT_EQ(parameter->getDefaultValue(), expected.normalisedDefaultValue);
        EXPECT_EQ(parameter->getValue(), expected.normalisedDefaultValue);
        EXPECT_EQ(processor.getDefaultByIndex(index), expected.normalisedDefaultValue);
        EXPECT_EQ(processor.getParameterByIndex(index), expected.normalisedDefaultValue);
        // The raw atomic holds the value in its own range, e.g. 11.0 for bendrange, while the
        // getters above report 1.0.
        EXPECT_EQ(processor.getValueTreeState().getRawParameterValue(expected.id)->load(),
                  expected.defaultValue);

        EXPECT_TRUE(parameter->isAutomatable());
        EXPECT_FALSE(parameter->isMetaParameter());
        // Holds even for vcf_modSource, whose step of 1 makes it two-valued without being reported
        // as discrete or boolean.
        EXPECT_FALSE(parameter->isDiscrete());
        EXPECT_FALSE(parameter->isBoolean());
        EXPECT_EQ(parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        // With a step of 1 over 0..1 there are two values, 0 and 1; continuous parameters report
        // the library's default step count.
        if (expected.interval > 0.0f)
            EXPECT_EQ(parameter->getNumSteps(), 2);
        else
            EXPECT_EQ(parameter->getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());

        // Hosts ask for value texts and parse typed ones: both must work without own functions.
        EXPECT_NO_THROW({
            EXPECT_TRUE(parameter->getText(parameter->getValue(), 32).isNotEmpty());
            EXPECT_EQ(parameter->getValueForText(parameter->getText(1.0f, 32)), 1.0f);
        });
    }
}

// Only vcf_modSource steps; every other parameter, including the wide ranges whose whole numbers
// select a setting, keeps any value inside its range.
TEST(HostParameters, OnlyTheModSourceSwitchSnapsToWholeNumbers)
{
    // Records every parameterChanged call, so the value that reaches the listener can be
    // inspected.
    ParamTestProcessor processor;

    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE(expected.id);
        // One value on each side of the midpoint, so a stepping parameter must land on 0 for the
        // first and on 1 for the second.
        for (const float normalised : {0.37f, 0.63f})
        {
            // Cleared before each set, so exactly one recorded change is expected afterwards.
            processor.changes.clear();
            processor.setParameterByIndex(expected.index, normalised);
            ASSERT_EQ(processor.changes.size(), 1u);
            EXPECT_EQ(processor.changes[0].parameterID, expected.id);

            // The listener receives the value in the parameter's own range, not the normalised
            // one.
            const float received = processor.changes[0].value;
            if (expected.interval > 0.0f)
            {
                // 0.37 rounds to 0 and 0.63 to 1; the normalised value read back must equal that
                // step exactly.
                EXPECT_EQ(received, normalised < 0.5f ? 0.0f : 1.0f);
                EXPECT_EQ(processor.getParameterByIndex(expected.index), received);
            }
            else
            {
                // For cc1_menu the width is 127, so 0.37 must arrive as about 46.99, within
                // 127e-5.
                const float width = expected.end - expected.start;
                EXPECT_NEAR(received, expected.start + normalised * width, 1.0e-5f * width);
                // None of the two probes may arrive as a whole number: for cc1_menu, 46.99 and
                // 80.01 stay fractional.
                EXPECT_NE(received, std::round(received));
                // Continuous parameters read back, normalised, what was set.
                EXPECT_NEAR(processor.getParameterByIndex(expected.index), normalised, 1.0e-6f);
            }
        }
    }
}

} // namespace
