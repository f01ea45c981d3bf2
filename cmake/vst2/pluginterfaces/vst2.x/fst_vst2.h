// The VST 2.4 interface as seen by JUCE's VST2 wrapper and VST2 hosting code, taken from
// Debian's fst headers (package fst-dev). fst builds its names by token pasting, so a macro
// defined before the include moves one of its declarations aside for the one given here.
//
// fst declares VstSpeakerArrangement::speakers as a flexible array, while JUCE sizes and
// fills arrangements as if the struct held eight speakers (as the original interface does).
// With the flexible array every arrangement JUCE allocates is too short and the host's heap
// is corrupted on the first speaker query, so the struct is redeclared here with its fixed
// eight-speaker layout.
//
// fst leaves the pin-property flags unknown and gives them the value 0, so the wrapper would
// describe every output as an inactive mono pin; they get the interface's values here. Its
// VstPinProperties also lacks the 48 reserved bytes at the end, while the wrapper writes a
// nine-byte short label (eight characters and the terminator) and so one byte past fst's
// struct: the struct is redeclared with the interface's 128-byte layout.
//
// fst also leaves some opcodes unknown and numbers them from 100000 up, so that a host's real
// opcode for them falls through the wrapper's dispatch as "not supported" (bypass, the MIDI
// channel counts, the tail size) and the wrapper's own calls to the host are not understood. They
// are moved aside the same way and get the interface's numbers below.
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
#define VstPinProperties VstPinProperties_fstShort
#define kVstPinIsActive kVstPinIsActive_fstUnknown
#define kVstPinIsStereo kVstPinIsStereo_fstUnknown
#define kVstPinUseSpeaker kVstPinUseSpeaker_fstUnknown
#define effSetBypass effSetBypass_fstUnknown
#define effGetTailSize effGetTailSize_fstUnknown
#define effKeysRequired effKeysRequired_fstUnknown
#define effGetNumMidiInputChannels effGetNumMidiInputChannels_fstUnknown
#define effGetNumMidiOutputChannels effGetNumMidiOutputChannels_fstUnknown
#define audioMasterIOChanged audioMasterIOChanged_fstUnknown
#define audioMasterVendorSpecific audioMasterVendorSpecific_fstUnknown
#define audioMasterUpdateDisplay audioMasterUpdateDisplay_fstUnknown
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement
#undef VstPinProperties
#undef kVstPinIsActive
#undef kVstPinIsStereo
#undef kVstPinUseSpeaker
#undef effSetBypass
#undef effGetTailSize
#undef effKeysRequired
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels
#undef audioMasterIOChanged
#undef audioMasterVendorSpecific
#undef audioMasterUpdateDisplay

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

// VstPinProperties::flags
enum
{
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

enum
{
    kTarvikVstPinLabelBytes = 64,
    kTarvikVstPinShortLabelBytes = 8,
    kTarvikVstPinReservedBytes = 48
};

typedef struct VstPinProperties_
{
    char label[kTarvikVstPinLabelBytes];
    int flags;
    int arrangementType;
    char shortLabel[kTarvikVstPinShortLabelBytes];
    char future[kTarvikVstPinReservedBytes];
} VstPinProperties;

// Plug-in opcodes (the host calls the plug-in's dispatcher with them). Each number is distinct from
// every opcode fst knows; a clash would also stop the wrapper's dispatch switch from compiling.
enum
{
    effSetBypass = 44,
    effGetTailSize = 52,
    effKeysRequired = 57,
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79
};

// Host opcodes (the plug-in calls the host with them); the wrapper keeps them in fst's own type.
constexpr AudioMasterOpcodesX audioMasterIOChanged = static_cast<AudioMasterOpcodesX>(13);
constexpr AudioMasterOpcodesX audioMasterVendorSpecific = static_cast<AudioMasterOpcodesX>(35);
constexpr AudioMasterOpcodesX audioMasterUpdateDisplay = static_cast<AudioMasterOpcodesX>(42);
