#include "core/TarvikAudioProcessor.h"

#include <atomic>
#include <cmath>

// One stereo output and no input bus. The framework's default buses add a stereo input, which
// the wrapper turns off at once for the "no inputs, two outputs" configuration; the VST3 wrapper
// then counts no input bus while the processor still holds one, and every bus activation from a
// host would ask for a layout whose bus counts do not match. The host sees the same either way.
TarvikAudioProcessor::TarvikAudioProcessor()
    : juce::AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true))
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
    stopListening();
    engine.reset();
}

const juce::String TarvikAudioProcessor::getName() const
{
    return "Tarvik";
}

void TarvikAudioProcessor::prepareToPlay(double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    // Storage for the longest block the host announces, so that no block up to that length
    // allocates on the audio thread.
    engine->reserveBlockCapacity(maximumExpectedSamplesPerBlock);

    // A rate that is not a positive number cannot be rendered at: keep the current one.
    if (!(newSampleRate > 0.0) || !std::isfinite(newSampleRate))
        return;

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

void TarvikAudioProcessor::processMidiUpTo(juce::MidiBufferIterator& iterator,
                                           const juce::MidiBufferIterator& end, int sampleIndex)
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
    if (event.numBytes < 1 || event.data == nullptr)
        return;

    const int status = event.data[0] & 0xf0;
    const int dataBytesExpected = (status == 0xc0 || status == 0xd0) ? 1 : 2;
    // Channel messages only, with their data bytes present; the channel itself is ignored.
    if (status < 0x80 || status == 0xf0 || event.numBytes < 1 + dataBytesExpected)
        return;

    const int d1 = event.data[1];
    const int d2 = dataBytesExpected > 1 ? event.data[2] : 0;
    // A data byte with its top bit set is not MIDI: refuse the message rather than play
    // a note or controller value outside 0..127.
    if (d1 > 127 || d2 > 127)
        return;
    SynthVoice& voice = *engine->voice;

    switch (status)
    {
    case 0xb0:
        if (d1 == allNotesOffController || d1 == allSoundOffController)
            return;
        voice.lastControllerValue = d2;
        voice.cc1Value = d1 == voice.cc1Number.load(std::memory_order_relaxed) ? d2 : 0;
        voice.cc2Value = d1 == voice.cc2Number.load(std::memory_order_relaxed) ? d2 : 0;
        return;
    case 0x90:
        if (d2 > 0)
            engine->noteOn(static_cast<float>(d2) * velocityScale, d1);
        else
            engine->noteOff(d1);
        return;
    case 0x80:
        engine->noteOff(d1);
        return;
    case 0xe0:
        voice.pitchBend = static_cast<float>((d2 * 128 + d1) - 8192) / 8191.5f;
        return;
    case 0xa0:
        voice.aftertouchValue = d2;
        return;
    default:
        return;
    }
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

namespace
{
// Set once by the plug-in's entry point before any processor exists; read on the message thread.
std::atomic<TarvikAudioProcessor::EditorFactory> editorFactory{nullptr};
} // namespace

void TarvikAudioProcessor::setEditorFactory(EditorFactory factory)
{
    editorFactory.store(factory);
}

juce::AudioProcessorEditor* TarvikAudioProcessor::createEditor()
{
    if (auto factory = editorFactory.load())
        return factory(*this);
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
    return programName;
}

void TarvikAudioProcessor::changeProgramName(int, const juce::String&) {}
