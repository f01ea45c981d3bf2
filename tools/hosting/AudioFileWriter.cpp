/*
 * Writes a float buffer to a WAV file through JUCE's WAV writer, after checking the bit depth and
 * clearing the target path, and reports each failure as a juce::Result with a message.
 */
#include "hosting/AudioFileWriter.h"

#include <memory>

juce::Result AudioFileWriter::writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio,
                                       double sampleRate, int bitsPerSample)
{
    juce::WavAudioFormat wav;
    // The depth is checked before any file is touched, so an unsupported depth leaves an existing
    // file in place.
    if (!wav.getPossibleBitDepths().contains(bitsPerSample))
        return juce::Result::fail("WAV files cannot hold " + juce::String(bitsPerSample) + "-bit samples");

    if (!file.getParentDirectory().createDirectory())
        return juce::Result::fail("cannot create the folder " + file.getParentDirectory().getFullPathName());

    // A FileOutputStream appends to an existing file: start from an empty one.
    if (file.exists() && !file.deleteFile())
        return juce::Result::fail("cannot replace " + file.getFullPathName());

    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return juce::Result::fail("cannot write " + file.getFullPathName());

    const auto channels = static_cast<unsigned int>(audio.getNumChannels());
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), sampleRate, channels, bitsPerSample, {}, 0));
    if (writer == nullptr)
        return juce::Result::fail("cannot write a WAV file with " + juce::String(channels) + " channels at " +
                                  juce::String(sampleRate) + " Hz");
    // Until this point the unique_ptr still frees the stream on every early return, including a
    // failed createWriterFor.
    stream.release(); // the writer owns the stream now

    if (!writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()))
        return juce::Result::fail("writing " + file.getFullPathName() + " failed");
    // The flush result is checked so that a failure to push buffered data out is reported rather
    // than passing unnoticed.
    if (!writer->flush())
        return juce::Result::fail("writing " + file.getFullPathName() + " failed");
    return juce::Result::ok();
}
