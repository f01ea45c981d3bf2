// The VST 2.4 interface as seen by JUCE's VST2 wrapper and VST2 hosting code, taken from
// Debian's fst headers (package fst-dev).
//
// fst declares VstSpeakerArrangement::speakers as a flexible array, while JUCE sizes and
// fills arrangements as if the struct held eight speakers (as the original interface does).
// With the flexible array every arrangement JUCE allocates is too short and the host's heap
// is corrupted on the first speaker query, so the struct is redeclared here with its fixed
// eight-speaker layout.
//
// JUCE includes this file inside `namespace Vst2`, so nothing here may pull in system headers.
#pragma once

#ifndef FST2VST
#define FST2VST 1
#endif
#ifndef FST_DONT_DEPRECATE_UNKNOWN
#define FST_DONT_DEPRECATE_UNKNOWN 1
#endif

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcpp"
#endif

#define VstSpeakerArrangement VstSpeakerArrangement_fstFlexible
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

enum
{
    kTarvikVstSpeakerArrangementBuiltInSpeakers = 8
};

typedef struct VstSpeakerArrangement_
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[kTarvikVstSpeakerArrangementBuiltInSpeakers];
} VstSpeakerArrangement;
