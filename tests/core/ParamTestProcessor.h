/*
 * A minimal juce::AudioProcessor that also carries VornParamBase, so tests can create the real
 * parameter set without a sound engine. The constructor builds the value tree state and then the
 * parameters. Every parameterChanged call is appended to changes, together with the number of
 * parameters existing at that moment. Audio, program and state methods do nothing. snapshot reads
 * all values normalised in index order, and randomSeed, when set, makes seedRandomiser start the
 * randomiser from a fixed seed.
 */
#pragma once

#include "core/VornParamBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

// A bare processor around the parameter model that records every parameterChanged call, so
// tests can see what would reach the engine.
class ParamTestProcessor : public juce::AudioProcessor, public VornParamBase
{
public:
    // One recorded callback. numParametersExisting is the size of the processor's parameter list
    // at the moment of the call, so a test can tell whether it came while the list was still being
    // filled.
    struct Change
    {
        juce::String parameterID;
        float value;
        int numParametersExisting;
    };

    ParamTestProcessor()
    {
        // The value tree state is created with this processor and the undo manager before
        // createParameters runs.
        valueTreeState = std::make_unique<juce::AudioProcessorValueTreeState>(*this, undoManager.get());
        createParameters();
    }

    // stopListening is called here, in the derived destructor, while changes and this class's
    // overrides still exist.
    ~ParamTestProcessor() override { stopListening(); }

    void parameterChanged(const juce::String& parameterID, float newValue) override
    {
        // Records in call order; tests clear the vector themselves between the steps they inspect.
        changes.push_back({parameterID, newValue, getParameters().size()});
    }

    const juce::String getName() const override { return "ParamTestProcessor"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    // Overriding only the float overload would hide the base class's other processBlock overloads;
    // the using-declaration keeps them visible.
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    // Every value in index order, normalised.
    std::vector<float> snapshot() const
    {
        std::vector<float> values;
        for (int index = 0; index < ParamDefinitionTable::numParameters; ++index)
            values.push_back(getParameterByIndex(index));
        return values;
    }

    std::vector<Change> changes;

    // When set, every randomisation starts from this seed instead of the clock.
    std::optional<juce::int64> randomSeed;

protected:
    // Without a seed it falls back to the base behaviour, so tests that set none behave like the
    // real processor.
    void seedRandomiser() override
    {
        if (randomSeed.has_value())
            random.setSeed(*randomSeed);
        else
            VornParamBase::seedRandomiser();
    }
};
