#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The maker's parameter holder: the value-tree state with its undo manager, and by-index
// access to the parameters for state, presets, randomise and reset.
class VornParamBase : public juce::AudioProcessorValueTreeState::Listener
{
public:
    VornParamBase();
    ~VornParamBase() override;

    juce::AudioProcessorValueTreeState& getValueTreeState() { return *valueTreeState; }

    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    std::unique_ptr<juce::UndoManager> undoManager;
    juce::Array<juce::String> paramIds;
    juce::Random random;

private:
    JUCE_DECLARE_NON_COPYABLE(VornParamBase)
};
