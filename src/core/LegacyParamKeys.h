#pragma once

#include <juce_core/juce_core.h>

#include <array>

// States written before version 1.5 named many parameters differently. Each row says which
// attribute of such a state supplies a parameter's normalised value; a parameter without a row
// reads the attribute named by its current ID.
struct LegacyParamKey
{
    enum class Rule
    {
        attribute,         // the attribute's value; 0 when it is missing
        oneMinusAttribute, // 1 minus the attribute's value; 1 when it is missing
        alwaysOne          // 1, whatever the state holds
    };

    int index;
    const char* attribute;
    Rule rule;
};

namespace LegacyParamKeys
{
extern const std::array<LegacyParamKey, 31> legacyParamKeys;

// The row for a parameter index, or nullptr when the parameter kept its ID.
const LegacyParamKey* find(int index);

// The value an old state gives parameter index (current ID currentId, normalised default
// normalisedDefault), as read from the text and before it is brought into 0..1. A parameter
// without a row whose attribute is missing takes its default.
double readValue(const juce::XmlElement& xml, int index, const juce::String& currentId,
                 float normalisedDefault);
} // namespace LegacyParamKeys
