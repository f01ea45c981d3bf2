// The VST2 plug-in as a host built against the VST 2.4 interface sees it: loaded through its entry
// point with a host callback of its own, without JUCE's hosting code (which shares the interface
// header with the plug-in and so would agree with it even where both were wrong). The interface
// values the host relies on are written out here.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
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
constexpr int audioMasterVersion = 1;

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

struct Effect;
using HostCallback = std::intptr_t (*)(Effect*, std::int32_t, std::int32_t, std::intptr_t, void*, float);
using Dispatcher = HostCallback;

struct Effect
{
    std::int32_t magic;
    Dispatcher dispatcher;
    // the rest is not read here
};

using EntryPoint = Effect* (*)(HostCallback);

// The least a host must answer: its interface version; everything else is "not supported".
std::intptr_t minimalHost(Effect*, std::int32_t opcode, std::int32_t, std::intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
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

    std::intptr_t dispatch(int opcode, int index = 0, void* ptr = nullptr)
    {
        return effect->dispatcher(effect, opcode, index, 0, ptr, 0.0f);
    }

    Effect* effect = nullptr;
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
