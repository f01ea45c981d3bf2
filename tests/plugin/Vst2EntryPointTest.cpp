// The VST2 plug-in as a host built against the VST 2.4 interface sees it: loaded through its entry
// point with a host callback of its own, without JUCE's hosting code (which shares the interface
// header with the plug-in and so would agree with it even where both were wrong). The interface
// values the host relies on are written out here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include <dlfcn.h>

namespace
{
// Opcodes of the VST 2.4 interface.
constexpr int effOpen = 0;
constexpr int effClose = 1;
constexpr int effGetProgramName = 5;
constexpr int effGetProgramNameIndexed = 29;
constexpr int effGetInputProperties = 33;
constexpr int effGetOutputProperties = 34;
constexpr int effSetSampleRate = 10;
constexpr int effSetBlockSize = 11;
constexpr int effMainsChanged = 12;
constexpr int effProcessEvents = 25;
constexpr int effSetBypass = 44;
constexpr int effCanDo = 51;
constexpr int effGetNumMidiInputChannels = 78;
constexpr int effGetNumMidiOutputChannels = 79;
constexpr int audioMasterVersion = 1;
constexpr int audioMasterGetTime = 7;

// Pin-property flags and the stereo speaker arrangement.
constexpr int pinIsActive = 1 << 0;
constexpr int pinIsStereo = 1 << 1;
constexpr int pinUseSpeaker = 1 << 2;
constexpr int speakerArrangementStereo = 1;

// The interface's records, as far as a host reads them.
struct PinProperties
{
    char label[64];
    std::int32_t flags;
    std::int32_t arrangementType;
    char shortLabel[8];
    char future[48];
};
static_assert(sizeof(PinProperties) == 128);

// The host's time information, and the flags of its transport and of the fields it holds.
struct TimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    std::int32_t timeSigNumerator;
    std::int32_t timeSigDenominator;
    std::int32_t smpteOffset;
    std::int32_t smpteFrameRate;
    std::int32_t samplesToNextClock;
    std::int32_t flags;
};
static_assert(sizeof(TimeInfo) == 88);

constexpr int transportChanged = 1 << 0;
constexpr int transportPlaying = 1 << 1;
constexpr int transportCycleActive = 1 << 2;
constexpr int nanosValid = 1 << 8;
constexpr int ppqPosValid = 1 << 9;
constexpr int tempoValid = 1 << 10;
constexpr int barsValid = 1 << 11;
constexpr int cyclePosValid = 1 << 12;
constexpr int timeSigValid = 1 << 13;
constexpr int smpteValid = 1 << 14;
constexpr int clockValid = 1 << 15;
constexpr int smpte25fps = 1;

struct Effect;
using HostCallback = std::intptr_t (*)(Effect*, std::int32_t, std::int32_t, std::intptr_t, void*, float);
using Dispatcher = HostCallback;
using ProcessFunction = void (*)(Effect*, float**, float**, std::int32_t);

struct Effect
{
    std::int32_t magic;
    Dispatcher dispatcher;
    ProcessFunction process;
    void* setParameter;
    void* getParameter;
    std::int32_t numPrograms;
    std::int32_t numParams;
    std::int32_t numInputs;
    std::int32_t numOutputs;
    std::int32_t flags;
    std::intptr_t reserved1;
    std::intptr_t reserved2;
    std::int32_t initialDelay;
    std::int32_t realQualities;
    std::int32_t offQualities;
    float ioRatio;
    void* object;
    void* user;
    std::int32_t uniqueID;
    std::int32_t version;
    ProcessFunction processReplacing;
    // the rest is not read here
};

// A MIDI event and the list the host hands over with effProcessEvents.
struct MidiEvent
{
    std::int32_t type; // 1: MIDI
    std::int32_t byteSize;
    std::int32_t deltaFrames;
    std::int32_t flags;
    std::int32_t noteLength;
    std::int32_t noteOffset;
    unsigned char midiData[4];
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};
static_assert(sizeof(MidiEvent) == 32);

struct Events
{
    std::int32_t numEvents;
    std::intptr_t reserved;
    void* events[2];
};

using EntryPoint = Effect* (*)(HostCallback);

// What the host keeps for the plug-in, reached through the effect record's user pointer, which is
// the host's own.
struct HostSide
{
    // handed out for audioMasterGetTime when set, and how often it was asked for
    TimeInfo* time = nullptr;
    int timeRequests = 0;
    // how many of those asked for the SMPTE fields
    int smpteRequests = 0;
};

// The least a host must answer: its interface version, and its time information when it keeps
// one; everything else is "not supported".
std::intptr_t minimalHost(Effect* effect, std::int32_t opcode, std::int32_t, std::intptr_t value, void*, float)
{
    if (opcode == audioMasterVersion)
        return 2400;
    auto* host = effect != nullptr ? static_cast<HostSide*>(effect->user) : nullptr;
    if (opcode == audioMasterGetTime && host != nullptr && host->time != nullptr)
    {
        ++host->timeRequests;
        if ((value & smpteValid) != 0)
            ++host->smpteRequests;
        return reinterpret_cast<std::intptr_t>(host->time);
    }
    return 0;
}

class Vst2EntryPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Left loaded at the end: the plug-in's framework keeps a thread of its own, and the
        // other tests load the same file again.
        void* module = dlopen(TARVIK_VST2_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        auto* entry = reinterpret_cast<EntryPoint>(dlsym(module, "VSTPluginMain"));
        ASSERT_NE(entry, nullptr);
        effect = entry(minimalHost);
        ASSERT_NE(effect, nullptr);
        ASSERT_EQ(effect->magic, 0x56737450); // "VstP"
        dispatch(effOpen);
    }

    void TearDown() override
    {
        if (effect != nullptr)
            dispatch(effClose);
    }

    std::intptr_t dispatch(int opcode, int index = 0, void* ptr = nullptr, std::intptr_t value = 0,
                           float opt = 0.0f)
    {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }

    Effect* effect = nullptr;
};

// The plug-in prepared and playing as a host plays it: rate, block size, resumed.
class Vst2PlayingTest : public Vst2EntryPointTest
{
protected:
    static constexpr int blockSize = 512;
    static constexpr float sampleRate = 44100.0f;

    void SetUp() override
    {
        Vst2EntryPointTest::SetUp();
        if (HasFatalFailure())
            return;
        dispatch(effSetSampleRate, 0, nullptr, 0, sampleRate);
        dispatch(effSetBlockSize, 0, nullptr, blockSize);
        dispatch(effMainsChanged, 0, nullptr, 1);
    }

    void TearDown() override
    {
        if (effect != nullptr)
            dispatch(effMainsChanged, 0, nullptr, 0);
        Vst2EntryPointTest::TearDown();
    }

    void sendNoteOn(unsigned char note, unsigned char velocity)
    {
        MidiEvent noteOn{};
        noteOn.type = 1;
        noteOn.byteSize = sizeof(MidiEvent);
        noteOn.midiData[0] = 0x90;
        noteOn.midiData[1] = note;
        noteOn.midiData[2] = velocity;
        Events events{};
        events.numEvents = 1;
        events.events[0] = &noteOn;
        dispatch(effProcessEvents, 0, &events);
    }

    // The largest magnitude over a few blocks of both outputs, or NaN when a sample is not finite.
    // afterBlock runs after each block, as the host's own work between blocks.
    float renderPeak(int blocks = 8, const std::function<void()>& afterBlock = {})
    {
        std::vector<float> left(blockSize), right(blockSize);
        float* outputs[] = {left.data(), right.data()};
        float peak = 0.0f;
        for (int block = 0; block < blocks; ++block)
        {
            std::fill(left.begin(), left.end(), 0.25f);
            std::fill(right.begin(), right.end(), 0.25f);
            effect->processReplacing(effect, nullptr, outputs, blockSize);
            for (const auto* channel : outputs)
                for (int i = 0; i < blockSize; ++i)
                {
                    if (!std::isfinite(channel[i]))
                        return std::numeric_limits<float>::quiet_NaN();
                    peak = std::max(peak, std::abs(channel[i]));
                }
            if (afterBlock)
                afterBlock();
        }
        return peak;
    }
};

TEST_F(Vst2EntryPointTest, OutputsAreOneActiveStereoPair)
{
    struct Expected
    {
        int index;
        int flags;
    };
    for (const auto pin :
         {Expected{0, pinIsActive | pinIsStereo | pinUseSpeaker}, Expected{1, pinIsActive | pinUseSpeaker}})
    {
        SCOPED_TRACE(pin.index);
        PinProperties properties;
        std::memset(&properties, 0x5a, sizeof(properties));
        ASSERT_EQ(dispatch(effGetOutputProperties, pin.index, &properties), 1);
        EXPECT_EQ(properties.flags, pin.flags);
        EXPECT_EQ(properties.arrangementType, speakerArrangementStereo);
        EXPECT_NE(std::memchr(properties.label, 0, sizeof(properties.label)), nullptr);
        EXPECT_GT(std::strlen(properties.label), 0u);
    }

    PinProperties properties{};
    EXPECT_EQ(dispatch(effGetOutputProperties, 2, &properties), 0);
    EXPECT_EQ(dispatch(effGetInputProperties, 0, &properties), 0);
}

TEST_F(Vst2EntryPointTest, SixteenMidiChannelsEachWay)
{
    EXPECT_EQ(dispatch(effGetNumMidiInputChannels), 16);
    EXPECT_EQ(dispatch(effGetNumMidiOutputChannels), 16);
}

// It says it can be bypassed, and it can: a held note falls silent under bypass (the framework's
// bypassed processing clears the outputs) and sounds again when bypass is lifted.
TEST_F(Vst2PlayingTest, BypassSilencesAHeldNoteAndLiftingItBringsTheSoundBack)
{
    char bypass[] = "bypass";
    ASSERT_EQ(dispatch(effCanDo, 0, bypass), 1);

    sendNoteOn(60, 100);
    EXPECT_GT(renderPeak(), 0.01f);

    EXPECT_EQ(dispatch(effSetBypass, 0, nullptr, 1), 1);
    EXPECT_EQ(renderPeak(), 0.0f);

    EXPECT_EQ(dispatch(effSetBypass, 0, nullptr, 0), 1);
    EXPECT_GT(renderPeak(), 0.01f);
}

// A host built on the interface hands over its time information in a block of exactly the
// interface's size, here on the heap, every field marked valid, the SMPTE ones too; the plug-in
// reads it on every block and nothing past its end (the sanitizer build ends the test at a read
// past the block).
TEST_F(Vst2PlayingTest, ReadsTheHostsTimeInformationWithinTheHostsBlock)
{
    auto time = std::make_unique<TimeInfo>();
    time->sampleRate = sampleRate;
    time->nanoSeconds = 1.0e9;
    time->tempo = 137.0;
    time->cycleEndPos = 16.0;
    time->timeSigNumerator = 7;
    time->timeSigDenominator = 8;
    time->smpteOffset = 80 * 25 * 3;
    time->smpteFrameRate = smpte25fps;
    time->samplesToNextClock = 17;
    time->flags = transportChanged | transportPlaying | transportCycleActive | nanosValid | ppqPosValid |
                  tempoValid | barsValid | cyclePosValid | timeSigValid | smpteValid | clockValid;

    HostSide host;
    host.time = time.get();
    effect->user = &host;

    sendNoteOn(60, 100);
    const float peak = renderPeak(8,
                                  [&time]
                                  {
                                      time->samplePos += blockSize;
                                      time->ppqPos += blockSize / sampleRate * time->tempo / 60.0;
                                      time->flags &= ~transportChanged;
                                  });
    effect->user = nullptr;

    EXPECT_GT(peak, 0.01f);
    // Once a block at least, asking for the SMPTE fields among the rest.
    EXPECT_GE(host.timeRequests, 8);
    EXPECT_EQ(host.smpteRequests, host.timeRequests);
}

TEST_F(Vst2EntryPointTest, TheOneProgramIsNamed)
{
    char name[256];
    std::memset(name, 0x5a, sizeof(name));
    dispatch(effGetProgramName, 0, name);
    EXPECT_EQ(std::string(name), "Default");

    std::memset(name, 0x5a, sizeof(name));
    EXPECT_EQ(dispatch(effGetProgramNameIndexed, 0, name), 1);
    EXPECT_EQ(std::string(name), "Default");
}
} // namespace
