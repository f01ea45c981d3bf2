#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Work buffers keep their size (the block length they are set to) apart from their storage: the
// storage is reserved ahead for the longest block expected, and a later change of size within it
// (juce::AudioBuffer::setSize with avoidReallocating) allocates nothing.

// Grows the storage of buffer to hold at least `samples` samples per channel (and at least its
// own size), leaving its size and channel count as they are; the content is cleared. Never
// shrinks the storage.
inline void reserveWorkBuffer(juce::AudioBuffer<float>& buffer, int samples)
{
    const int channels = buffer.getNumChannels();
    const int size = buffer.getNumSamples();
    // Through setSize even when the buffer already has that size: a buffer made by the
    // constructor can have a few bytes less storage than setSize wants for the same length.
    buffer.setSize(channels, 0, false, false, true);
    buffer.setSize(channels, juce::jmax(samples, size), false, false, true);
    buffer.setSize(channels, size, false, false, true);
    buffer.clear();
}

// Sets buffer to `samples` samples per channel without keeping its content, inside its storage
// when that is large enough (no allocation), else in new storage.
inline void resizeWorkBuffer(juce::AudioBuffer<float>& buffer, int samples)
{
    buffer.setSize(buffer.getNumChannels(), samples, false, false, true);
}
