#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The maker's parameter holder: the value-tree state with its undo manager, and by-index
// access to the parameters for state, presets, randomise and reset. Values by index are
// normalised 0..1.
class VornParamBase : public juce::AudioProcessorValueTreeState::Listener
{
public:
    VornParamBase();
    ~VornParamBase() override;

    void createParameters();

    void setParameterByIndex(int index, float normalisedValue);
    float getParameterByIndex(int index) const;
    float getDefaultByIndex(int index) const;
    juce::AudioProcessorValueTreeState& getValueTreeState() { return *valueTreeState; }

    void randomizeOrReset(bool reset);
    void resetAllToDefault();
    void undo();
    void redo();

    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    std::unique_ptr<juce::UndoManager> undoManager;
    juce::Array<juce::String> paramIds;
    juce::Random random;

private:
    JUCE_DECLARE_NON_COPYABLE(VornParamBase)
};
