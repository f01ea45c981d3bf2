#pragma once

#include "core/ParamDefinitionTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

// The maker's parameter holder: the value-tree state with its undo manager, the definition
// table, and by-index access to the parameters for state, presets, randomise and reset. Values
// by index are normalised 0..1; parameterChanged receives values in the parameter's own range.
//
// Every change made here (set by index, randomise, reset, reset-all) uses the parameter's plain
// setValue: the host is not notified, and parameterChanged runs at once on the calling thread
// when the value changes. No lock is taken here.
class VornParamBase : public juce::AudioProcessorValueTreeState::Listener
{
public:
    VornParamBase();
    ~VornParamBase() override;

    // Creates the parameters from the table in index order, registers this object as the
    // listener of each and hands each default to parameterChanged. Called once, after
    // valueTreeState has been created for the processor with undoManager.
    void createParameters();

    // From here on no parameter change reaches parameterChanged; for the destructor of the
    // class that implements it, before the parts that handler uses go.
    void stopListening();

    // NaN is refused: the parameter keeps its value. Values outside 0..1 (infinities too) are
    // brought into the range by the parameter.
    void setParameterByIndex(int index, float normalisedValue);
    float getParameterByIndex(int index) const;
    float getDefaultByIndex(int index) const;
    juce::AudioProcessorValueTreeState& getValueTreeState() { return *valueTreeState; }

    // reset = true: the sound parameters return to their defaults; reset = false: the groups
    // whose switches are on take random values.
    void randomizeOrReset(bool reset);
    // Parameters 0..57 return to their defaults.
    void resetAllToDefault();
    void undo();
    void redo();

    // Index arguments must lie in 0..ParamDefinitionTable::numParameters - 1; none is checked.

    // ownership (created by the constructor, except valueTreeState: the processor creates it)
    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    std::unique_ptr<juce::UndoManager> undoManager;
    std::unique_ptr<ParamDefinitionTable> paramTable;
    // parameter IDs in index order; filled by createParameters, read-only afterwards
    juce::Array<juce::String> paramIds;
    // the randomiser's generator (message thread)
    juce::Random random;

protected:
    // Seeds `random` at the start of every randomisation: from the clock, so two randomisations
    // give unrelated results (a test replaces it with a fixed seed).
    virtual void seedRandomiser();

private:
    // Stands between one parameter and the processor's parameterChanged, which hears of every
    // change through it. A NaN that reached the parameter by another road than the set operations
    // here (a host, an undo step) is not a value: the parameter gets its last value back at once,
    // and no handler runs, neither for the NaN nor for the value put back (a handler run is not
    // neutral for every parameter: note priority empties the held-note stack, for one).
    class ChangeForwarder : public juce::AudioProcessorValueTreeState::Listener
    {
    public:
        ChangeForwarder(VornParamBase& owner, juce::RangedAudioParameter& parameterToForward);
        void parameterChanged(const juce::String& parameterID, float newValue) override;

    private:
        VornParamBase& owner;
        juce::RangedAudioParameter& parameter;
        // Both written and read by whichever thread sets the parameter.
        // the normalised value after the last change passed on
        std::atomic<float> lastValue;
        // true while lastValue is being put back
        std::atomic<bool> puttingBack{false};
    };

    juce::RangedAudioParameter& parameterAt(int index) const;
    void setParameterToDefault(int index);
    void randomizeGroups();

    // the parameter objects in index order (owned by the processor); filled by createParameters
    juce::Array<juce::RangedAudioParameter*> parameters;
    std::vector<std::unique_ptr<ChangeForwarder>> forwarders;

    JUCE_DECLARE_NON_COPYABLE(VornParamBase)
};
