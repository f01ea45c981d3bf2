#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Writes rendered audio to a WAV file (integer PCM of the given width, or 32-bit float),
// replacing any file at that path.
class AudioFileWriter
{
public:
    static juce::Result writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio,
                                 double sampleRate, int bitsPerSample = 24);
};
