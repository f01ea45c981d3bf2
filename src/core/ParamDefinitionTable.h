#pragma once

#include <juce_core/juce_core.h>
#include <juce_audio_basics/juce_audio_basics.h>

// The definitions of the plug-in's 68 host parameters: for each index its ID, display name,
// range and default (in the parameter's own range). The index orders the host's parameter list,
// the attributes of the saved state and every by-index operation of the parameter model.
// Filled once on construction and never changed afterwards, so any thread may read it.
class ParamDefinitionTable
{
public:
    static constexpr int numParameters = 68;

    ParamDefinitionTable();
    ~ParamDefinitionTable();

    // Sizes the four arrays and stores every definition in index order.
    void initParamDefinitions();

    // The index must lie in 0..numParameters - 1; it is not checked.
    juce::String getID(int index) const;
    juce::String getName(int index) const;
    juce::NormalisableRange<float> getRange(int index) const;
    float getDefault(int index) const;

private:
    // definitions, one element per parameter index
    juce::Array<juce::String> ids;
    juce::Array<juce::String> displayNames;
    juce::Array<juce::NormalisableRange<float>> ranges;
    juce::Array<float> defaults;

    JUCE_DECLARE_NON_COPYABLE(ParamDefinitionTable)
};
