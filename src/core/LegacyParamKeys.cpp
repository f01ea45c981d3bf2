/*
 * Maps a parameter index to the attribute an old state stores it under, so that loading such a
 * state can read each parameter by index. find looks up the row and readValue applies its rule,
 * falling back to the parameter's current ID when no row matches. For example, index 2, whose
 * current ID is "vco1_modDep", is read from "vco1_moddepth".
 */
#include "core/LegacyParamKeys.h"

#include "core/StateXml.h"

using Rule = LegacyParamKey::Rule;

// Indices follow ParamDefinitionTable's order and each appears in one row only, so find never has
// to choose between rows; the count in the type has to change with the rows.
const std::array<LegacyParamKey, 31> LegacyParamKeys::legacyParamKeys{{
    {2, "vco1_moddepth", Rule::attribute},
    {4, "vco1_modsource", Rule::attribute},
    {7, "vco2_moddepth", Rule::attribute},
    {9, "vco2_modsource", Rule::attribute},
    {10, "vco_sync", Rule::attribute},
    {11, "subosc_waveform", Rule::oneMinusAttribute},
    {14, "vcf_moddepth", Rule::attribute},
    {17, "vcf_bp", Rule::attribute},
    {18, "vco1_vol", Rule::attribute},
    {19, "vco2_vol", Rule::attribute},
    {20, "subosc_vol", Rule::attribute},
    {29, "lfo_freq", Rule::attribute},
    {30, "lfo_phase", Rule::attribute},
    {32, "delay_moddepth", Rule::attribute},
    {37, nullptr, Rule::alwaysOne},
    {39, "delay_modsource", Rule::attribute},
    {42, "pitchbend_range", Rule::attribute},
    {44, "controlmode_retrigger", Rule::attribute},
    {45, "controlmode_filtertrack", Rule::attribute},
    {46, "controlmode_lforeset", Rule::attribute},
    {47, "miditoparams_source1", Rule::attribute},
    {48, "miditoparams_source2", Rule::attribute},
    {49, "miditoparams_target1", Rule::attribute},
    {50, "miditoparams_target2", Rule::attribute},
    {51, "miditoparams_cc1", Rule::attribute},
    {52, "miditoparams_cc2", Rule::attribute},
    {53, "miditoparams_depth1", Rule::attribute},
    {54, "miditoparams_depth2", Rule::attribute},
    {55, "transpose", Rule::attribute},
    {56, "portamento_onoff", Rule::attribute},
    {57, "portamento_time", Rule::attribute},
}};

const LegacyParamKey* LegacyParamKeys::find(int index)
{
    for (const auto& key : legacyParamKeys)
        if (key.index == index)
            return &key;
    return nullptr;
}

double LegacyParamKeys::readValue(const juce::XmlElement& xml, int index, const juce::String& currentId,
                                  float normalisedDefault)
{
    const LegacyParamKey* key = find(index);
    // No row means the parameter kept its ID, so its current attribute is read, and a state that
    // lacks that attribute leaves the parameter at its default.
    if (key == nullptr)
    {
        if (!xml.hasAttribute(currentId))
            return static_cast<double>(normalisedDefault);
        return StateXml::readNumber(xml.getStringAttribute(currentId));
    }

    switch (key->rule)
    {
    case Rule::attribute:
        return StateXml::readNumber(xml.getStringAttribute(key->attribute));
    // A stored 0.25 gives 0.75; the result is not clamped here.
    case Rule::oneMinusAttribute:
        return 1.0 - StateXml::readNumber(xml.getStringAttribute(key->attribute));
    // Row 37 names no attribute, so nothing is read from the state and every old state sets that
    // parameter to 1.
    case Rule::alwaysOne:
        break;
    }
    return 1.0;
}
