/*
 * Renders a hosted plug-in offline. The constructor attaches a RenderPlayHead and prepares the
 * plug-in. render slices a MidiBuffer into fixed-size blocks and calls processBlock once per
 * block, and renderPerformance turns a MidiPerformance and its tempo map into that buffer and a
 * sample count. The play head and the sample counter carry over between render calls, so
 * successive calls continue one timeline.
 */
#include "hosting/OfflineRenderer.h"

#include <algorithm>
#include <cmath>

OfflineRenderer::OfflineRenderer(juce::AudioPluginInstance& pluginToPlay, double rate, int samplesPerBlock)
    : plugin(pluginToPlay), sampleRate(rate), blockSize(std::max(1, samplesPerBlock)), playHead(rate)
{
    // The play head is attached before preparation, so it is in place from the first moment the
    // plug-in may ask for it.
    plugin.setPlayHead(&playHead);
    plugin.prepareToPlay(sampleRate, blockSize);

    // The block buffer needs as many channels as the wider side, because processBlock reads the
    // inputs and writes the outputs in the same buffer.
    const int channels = std::max(plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    blockBuffer.setSize(std::max(1, channels), blockSize);
    // Reserves room up front, so adding a block's events usually does not allocate.
    blockMidi.ensureSize(4096);
}

OfflineRenderer::~OfflineRenderer()
{
    // Detaches the play head after release, because the play head is a member that dies with the
    // renderer while the plug-in lives on.
    plugin.releaseResources();
    plugin.setPlayHead(nullptr);
}

void OfflineRenderer::setTempoChanges(std::vector<MidiPerformance::TempoChange> changes)
{
    playHead.setTempoChanges(std::move(changes));
}

RenderResult OfflineRenderer::render(const juce::MidiBuffer& events, int numSamples)
{
    RenderResult result;
    const int outputs = plugin.getTotalNumOutputChannels();
    result.audio.setSize(outputs, std::max(0, numSamples));
    result.audio.clear();

    auto nextEvent = events.findNextSamplePosition(0);
    for (int blockStart = 0; blockStart < numSamples; blockStart += blockSize)
    {
        const int blockEnd = blockStart + blockSize;

        blockMidi.clear();
        // Events are taken by sample position: with 512-sample blocks, an event at 700 goes into
        // the second block (512 to 1023) at offset 188. The iterator only moves forward, so each
        // event is sent once.
        for (; nextEvent != events.cend() && (*nextEvent).samplePosition < blockEnd; ++nextEvent)
        {
            const auto event = *nextEvent;
            if (event.samplePosition < numSamples)
                blockMidi.addEvent(event.data, event.numBytes, event.samplePosition - blockStart);
        }

        blockBuffer.clear();
        playHead.setSamplePosition(samplePosition);
        {
            // Holds the plug-in's callback lock as a host does, so work that takes the same lock
            // does not run in the middle of a block.
            const juce::ScopedLock lock(plugin.getCallbackLock());
            plugin.processBlock(blockBuffer, blockMidi);
        }

        // For example, 1000 samples in blocks of 512 give two blocks, and the second keeps only
        // 488 samples, while samplePosition still advances by 1024.
        const int kept = std::min(blockSize, numSamples - blockStart);
        for (int channel = 0; channel < outputs; ++channel)
            result.audio.copyFrom(channel, blockStart, blockBuffer, channel, 0, kept);
        // After processBlock the MIDI buffer holds the plug-in's output, whose positions are
        // shifted to count from the call's start.
        for (const auto event : blockMidi)
            result.midiOut.addEvent(event.data, event.numBytes, blockStart + event.samplePosition);

        samplePosition += blockSize;
        ++result.blocksProcessed;
    }
    return result;
}

RenderResult OfflineRenderer::renderPerformance(const MidiPerformance& performance, double tailSeconds,
                                                double lengthSeconds)
{
    playHead.setTempoChanges(performance.getTempoChanges());
    const double seconds =
        lengthSeconds > 0.0 ? lengthSeconds : performance.getEndTime() + std::max(0.0, tailSeconds);
    // Rounded up so a fractional last sample is still covered: an end at 4 s plus a 1 s tail at
    // 44100 Hz gives 220500 samples.
    const auto numSamples = static_cast<int>(std::ceil(seconds * sampleRate));
    return render(performance.toMidiBuffer(sampleRate), numSamples);
}

bool allFinite(const juce::AudioBuffer<float>& audio)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        const float* samples = audio.getReadPointer(channel);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (!std::isfinite(samples[i]))
                return false;
    }
    return true;
}
