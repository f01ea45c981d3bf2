#include "core/TarvikAudioProcessor.h"

TarvikAudioProcessor::TarvikAudioProcessor()
{
    pluginVersion = versionString;
    const double hostRate = getSampleRate();
    sampleRate = hostRate > 0.0 ? static_cast<float>(hostRate) : 44100.0f;
    tempo = 120.0f;
    engine = std::make_unique<SynthEngine>(sampleRate);

    valueTreeState = std::make_unique<juce::AudioProcessorValueTreeState>(*this, undoManager.get());
    createParameters();

    loadSettings();
}

TarvikAudioProcessor::~TarvikAudioProcessor()
{
    // Parameter changes may still arrive while the bases are torn down: stop listening first,
    // then release the engine.
    for (const auto& id : paramIds)
        valueTreeState->removeParameterListener(id, this);
    engine.reset();
}

const juce::String TarvikAudioProcessor::getName() const
{
    return "Tarvik";
}

void TarvikAudioProcessor::prepareToPlay(double newSampleRate, int)
{
    if (static_cast<double>(sampleRate) == newSampleRate)
        return;

    sampleRate = static_cast<float>(newSampleRate);
    engine->setSampleRate(sampleRate);
}

void TarvikAudioProcessor::releaseResources() {}

void TarvikAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear(channel, 0, buffer.getNumSamples());

    if (auto* hostPlayHead = getPlayHead())
    {
        if (const auto position = hostPlayHead->getPosition())
        {
            if (const auto hostBpm = position->getBpm(); hostBpm.hasValue() && *hostBpm > 0.0)
            {
                const float newTempo = static_cast<float>(*hostBpm);
                if (newTempo != tempo)
                {
                    tempo = newTempo;
                    engine->setTempo(tempo);
                }
            }
        }
    }

    const juce::ScopedLock blockLock(getCallbackLock());

    auto iterator = midiMessages.cbegin();
    const auto end = midiMessages.cend();
    hasPendingEvent = iterator != end;
    if (hasPendingEvent)
    {
        pendingEvent = *iterator;
        pendingEventPosition = pendingEvent.samplePosition;
        ++iterator;
    }

    const int numSamples = buffer.getNumSamples();
    if (numSamples != lastBlockSize)
        engine->setBlockSize(numSamples);
    lastBlockSize = numSamples;

    if (getTotalNumOutputChannels() == 2)
    {
        float* left = buffer.getWritePointer(0);
        float* right = buffer.getWritePointer(1);
        // Every event of the block takes effect before the render.
        if (numSamples > 0)
            processMidiUpTo(iterator, end, numSamples - 1);
        engine->renderBlock(left, right, numSamples);
    }
}

void TarvikAudioProcessor::processMidiUpTo(juce::MidiBufferIterator& iterator, const juce::MidiBufferIterator& end,
                                           int sampleIndex)
{
    while (hasPendingEvent && pendingEventPosition <= sampleIndex)
    {
        currentEvent = pendingEvent;
        hasPendingEvent = iterator != end;
        if (hasPendingEvent)
        {
            pendingEvent = *iterator;
            pendingEventPosition = pendingEvent.samplePosition;
            ++iterator;
        }
        dispatchMidiEvent(currentEvent);
    }
}

void TarvikAudioProcessor::dispatchMidiEvent(const juce::MidiMessageMetadata& event)
{
    juce::ignoreUnused(event);
}

double TarvikAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool TarvikAudioProcessor::acceptsMidi() const
{
    return true;
}

bool TarvikAudioProcessor::producesMidi() const
{
    return true;
}

juce::AudioProcessorEditor* TarvikAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor(*this);
}

bool TarvikAudioProcessor::hasEditor() const
{
    return true;
}

int TarvikAudioProcessor::getNumPrograms()
{
    return 1;
}

int TarvikAudioProcessor::getCurrentProgram()
{
    return 0;
}

void TarvikAudioProcessor::setCurrentProgram(int) {}

const juce::String TarvikAudioProcessor::getProgramName(int)
{
    return {};
}

void TarvikAudioProcessor::changeProgramName(int, const juce::String&) {}

void TarvikAudioProcessor::parameterChanged(const juce::String& parameterID, float newValue)
{
    juce::ignoreUnused(parameterID, newValue);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarvikAudioProcessor();
}
