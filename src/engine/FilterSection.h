#pragma once

#include "engine/FilterCore.h"

#include <atomic>

// Front end of the voice filter: the cutoff setting, the modulation depth and source and the
// key-tracking amount, from which the voice forms the cutoff control once per sample, and the
// filter kernel itself.
//
// Threads: the setters run on the parameter thread (setSampleRate when the host prepares
// playback) and write the fields below; the voice reads them on the audio thread.
class FilterSection
{
public:
    explicit FilterSection(float sampleRate);

    void setSampleRate(float newSampleRate);
    void setCutoff(float x);
    void setModDepth(float x);
    void setModSource(float x);
    void setKeyTrack(float x);

    // settings, parameter thread -> audio thread
    std::atomic<float> sampleRate{44100.0f};
    std::atomic<float> cutoff{1.0f};
    std::atomic<int> modSourceLfo{0}; // 1: the LFO modulates the cutoff; 0: ENV2
    std::atomic<float> modDepth{0.0f};
    std::atomic<float> keyTrackAmount{1.0f};
    static constexpr float keyTrackScale = 0.00195312f; // per semitone from note 72, just below 1/512
    std::atomic<bool> modOn{false};

    FilterCore core;
};
