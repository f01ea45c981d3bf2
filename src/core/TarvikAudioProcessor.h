#pragma once

#include "core/VornParamBase.h"
#include "core/VornPluginStateHandler.h"
#include "engine/SynthEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The object the host talks to: owns the engine, turns host MIDI, tempo and parameter changes
// into engine calls and renders every block through the engine.
class TarvikAudioProcessor : public juce::AudioProcessor, public VornParamBase, public VornPluginStateHandler
{
public:
    TarvikAudioProcessor();
    ~TarvikAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay(double newSampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    // Host state and preset content (TarvikAudioProcessorState.cpp).
    void fillStateXml(juce::XmlElement& xml);
    juce::XmlElement createStateXml();
    void applyStateXml(const juce::XmlElement* xml);

    void parameterChanged(const juce::String& parameterID, float newValue) override;

    // Dispatches, in buffer order, every event of the block at or before sampleIndex that has
    // not been dispatched yet.
    void processMidiUpTo(juce::MidiBufferIterator& iterator, const juce::MidiBufferIterator& end,
                         int sampleIndex);

    SynthEngine* getEngine() { return engine.get(); }

    // The editor is built by the editor library, which the core does not know: the plug-in's
    // entry point installs its factory before the first processor exists (message thread).
    // Without one (the core's own tests), createEditor gives the framework's generic editor.
    using EditorFactory = juce::AudioProcessorEditor* (*)(TarvikAudioProcessor&);
    static void setEditorFactory(EditorFactory factory);

    static constexpr const char* versionString = "1.5.51";
    // The name of the one program (VST3 hosts and validators expect every program to have one).
    static constexpr const char* programName = "Default";
    static constexpr float velocityScale = 0.007874016f; // 1/127
    static constexpr int allSoundOffController = 120;
    static constexpr int allNotesOffController = 123;

private:
    void dispatchMidiEvent(const juce::MidiMessageMetadata& event);

    std::unique_ptr<SynthEngine> engine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TarvikAudioProcessor)
};
