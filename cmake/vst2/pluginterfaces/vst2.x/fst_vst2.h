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
// fst's VstTimeInfo is 96 bytes: after the time signature it puts two fields of its own, and the
// SMPTE offset and frame rate last. The interface's struct is 88 bytes, with the SMPTE offset and
// frame rate right after the time signature. A host hands the wrapper a block of the interface's
// size on every audioMasterGetTime, and the wrapper asks for the SMPTE fields, so with fst's layout
// it would read the frame rate 4 bytes past the host's block on every processing call: the struct
// is redeclared with the interface's layout. fst also leaves the SMPTE frame-rate constants
// unknown (numbered from 100000 up), so that a host's frame rate would never be understood; they
// get the interface's values.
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
#define VstTimeInfo VstTimeInfo_fstMisplaced
#define VstSmpteFrameRate VstSmpteFrameRate_fstUnknown
#define kVstSmpte24fps kVstSmpte24fps_fstUnknown
#define kVstSmpte25fps kVstSmpte25fps_fstUnknown
#define kVstSmpte2997fps kVstSmpte2997fps_fstUnknown
#define kVstSmpte30fps kVstSmpte30fps_fstUnknown
#define kVstSmpte2997dfps kVstSmpte2997dfps_fstUnknown
#define kVstSmpte30dfps kVstSmpte30dfps_fstUnknown
#define kVstSmpteFilm16mm kVstSmpteFilm16mm_fstUnknown
#define kVstSmpteFilm35mm kVstSmpteFilm35mm_fstUnknown
#define kVstSmpte239fps kVstSmpte239fps_fstUnknown
#define kVstSmpte249fps kVstSmpte249fps_fstUnknown
#define kVstSmpte599fps kVstSmpte599fps_fstUnknown
#define kVstSmpte60fps kVstSmpte60fps_fstUnknown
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
#undef VstTimeInfo
#undef VstSmpteFrameRate
#undef kVstSmpte24fps
#undef kVstSmpte25fps
#undef kVstSmpte2997fps
#undef kVstSmpte30fps
#undef kVstSmpte2997dfps
#undef kVstSmpte30dfps
#undef kVstSmpteFilm16mm
#undef kVstSmpteFilm35mm
#undef kVstSmpte239fps
#undef kVstSmpte249fps
#undef kVstSmpte599fps
#undef kVstSmpte60fps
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

// What the host answers to audioMasterGetTime; the flags say which fields hold values.
typedef struct VstTimeInfo_
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    VstInt32 timeSigNumerator;
    VstInt32 timeSigDenominator;
    VstInt32 smpteOffset;
    VstInt32 smpteFrameRate;
    VstInt32 samplesToNextClock;
    VstInt32 flags;
} VstTimeInfo;

// VstTimeInfo::smpteFrameRate
typedef enum
{
    kVstSmpte24fps = 0,
    kVstSmpte25fps = 1,
    kVstSmpte2997fps = 2,
    kVstSmpte30fps = 3,
    kVstSmpte2997dfps = 4,
    kVstSmpte30dfps = 5,
    kVstSmpteFilm16mm = 6,
    kVstSmpteFilm35mm = 7,
    kVstSmpte239fps = 10,
    kVstSmpte249fps = 11,
    kVstSmpte599fps = 12,
    kVstSmpte60fps = 13
} VstSmpteFrameRate;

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
