// What each format's own interface tells a host, read below JUCE's host abstraction: the VST2
// effect record and opcodes, and the VST3 module's class factory.

#include "BuiltPluginTest.h"
#include "hosting/PluginLoader.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <dlfcn.h>

namespace Vst2
{
struct AEffect;
#include <pluginterfaces/vst2.x/aeffectx.h>
} // namespace Vst2

// The opcodes fst leaves unknown, as the VST 2.4 interface numbers them. The wrapper and JUCE's
// hosting code both take them from the interface header, so a wrong number there would agree with
// itself in every hosted test: it is held against the interface here. (Vst2EntryPointTest shows
// the plug-in side at work with a host of its own, where a run can tell: the MIDI channel counts
// and bypass. The tail size is 0 s, the answer to an opcode the wrapper does not know too, and
// the plug-in takes no path that calls the host with the three host opcodes: only these checks
// hold those numbers.)
static_assert(Vst2::effSetBypass == 44);
static_assert(Vst2::effGetTailSize == 52);
static_assert(Vst2::effKeysRequired == 57);
static_assert(Vst2::effGetNumMidiInputChannels == 78);
static_assert(Vst2::effGetNumMidiOutputChannels == 79);
static_assert(Vst2::audioMasterIOChanged == 13);
static_assert(Vst2::audioMasterVendorSpecific == 35);
static_assert(Vst2::audioMasterUpdateDisplay == 42);

// The time information the host answers audioMasterGetTime with, and its SMPTE frame rates, as
// the interface lays them out: a host hands over a block of exactly this size, and the wrapper
// reads every field up to the flags from it (Vst2EntryPointTest reads it with a host of its own).
static_assert(sizeof(Vst2::VstTimeInfo) == 88);
static_assert(offsetof(Vst2::VstTimeInfo, tempo) == 32);
static_assert(offsetof(Vst2::VstTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(Vst2::VstTimeInfo, smpteOffset) == 72);
static_assert(offsetof(Vst2::VstTimeInfo, smpteFrameRate) == 76);
static_assert(offsetof(Vst2::VstTimeInfo, samplesToNextClock) == 80);
static_assert(offsetof(Vst2::VstTimeInfo, flags) == 84);
static_assert(Vst2::kVstTransportChanged == 1 << 0);
static_assert(Vst2::kVstTransportPlaying == 1 << 1);
static_assert(Vst2::kVstTransportCycleActive == 1 << 2);
static_assert(Vst2::kVstTransportRecording == 1 << 3);
static_assert(Vst2::kVstNanosValid == 1 << 8);
static_assert(Vst2::kVstPpqPosValid == 1 << 9);
static_assert(Vst2::kVstTempoValid == 1 << 10);
static_assert(Vst2::kVstBarsValid == 1 << 11);
static_assert(Vst2::kVstCyclePosValid == 1 << 12);
static_assert(Vst2::kVstTimeSigValid == 1 << 13);
static_assert(Vst2::kVstSmpteValid == 1 << 14);
static_assert(Vst2::kVstClockValid == 1 << 15);
static_assert(Vst2::kVstSmpte24fps == 0);
static_assert(Vst2::kVstSmpte25fps == 1);
static_assert(Vst2::kVstSmpte2997fps == 2);
static_assert(Vst2::kVstSmpte30fps == 3);
static_assert(Vst2::kVstSmpte2997dfps == 4);
static_assert(Vst2::kVstSmpte30dfps == 5);
static_assert(Vst2::kVstSmpteFilm16mm == 6);
static_assert(Vst2::kVstSmpteFilm35mm == 7);
static_assert(Vst2::kVstSmpte239fps == 10);
static_assert(Vst2::kVstSmpte249fps == 11);
static_assert(Vst2::kVstSmpte599fps == 12);
static_assert(Vst2::kVstSmpte60fps == 13);

namespace
{
constexpr int vendorVersionNumber = 0x00010533; // 1.5.51

// The VST2 effect record behind a hosted instance.
class EffectRecordVisitor : public juce::ExtensionsVisitor
{
public:
    void visitVSTClient(const VSTClient& client) override
    {
        effect = reinterpret_cast<Vst2::AEffect*>(client.getAEffectPtr());
    }

    Vst2::AEffect* effect = nullptr;
};

int fourCharCode(const char (&code)[5])
{
    return static_cast<int>((static_cast<juce::uint32>(code[0]) << 24) |
                            (static_cast<juce::uint32>(code[1]) << 16) |
                            (static_cast<juce::uint32>(code[2]) << 8) | static_cast<juce::uint32>(code[3]));
}

class Vst2EffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PluginLoader loader;
        loaded = loader.load(juce::File(TARVIK_VST2_FILE), 44100.0, 512);
        ASSERT_NE(loaded.instance, nullptr) << loaded.error;
        EffectRecordVisitor visitor;
        loaded.instance->getExtensions(visitor);
        effect = visitor.effect;
        ASSERT_NE(effect, nullptr);
    }

    juce::pointer_sized_int dispatch(int opcode, void* ptr = nullptr)
    {
        return juce::VSTPluginFormat::dispatcher(loaded.instance.get(), opcode, 0, 0, ptr, 0.0f);
    }

    juce::String dispatchForText(int opcode)
    {
        char text[256] = {};
        dispatch(opcode, text);
        return juce::String::fromUTF8(text);
    }

    LoadedPlugin loaded;
    Vst2::AEffect* effect = nullptr;
};

TEST_F(Vst2EffectTest, EffectRecordCarriesIdAndVersion)
{
    EXPECT_EQ(effect->uniqueID, fourCharCode("Vn99"));
    EXPECT_EQ(loaded.description.uniqueId, fourCharCode("Vn99"));
    EXPECT_EQ(effect->version, vendorVersionNumber);
    EXPECT_EQ(dispatch(Vst2::effGetVendorVersion), vendorVersionNumber);
}

TEST_F(Vst2EffectTest, EffectRecordDeclaresASynthWithNoInputsAndTwoOutputs)
{
    EXPECT_EQ(effect->numInputs, 0);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_NE(effect->flags & Vst2::effFlagsIsSynth, 0);
    EXPECT_NE(effect->flags & Vst2::effFlagsHasEditor, 0);
    EXPECT_NE(effect->flags & Vst2::effFlagsProgramChunks, 0);
    EXPECT_EQ(effect->numPrograms, 1);
    EXPECT_EQ(dispatch(Vst2::effGetPlugCategory), Vst2::kPlugCategSynth);
}

TEST_F(Vst2EffectTest, NamesAndMidiAbilities)
{
    EXPECT_EQ(dispatchForText(Vst2::effGetEffectName), "Tarvik");
    EXPECT_EQ(dispatchForText(Vst2::effGetProductString), "Tarvik");
    EXPECT_EQ(dispatchForText(Vst2::effGetVendorString), "Vornwerk");

    char receive[] = "receiveVstMidiEvent";
    char send[] = "sendVstMidiEvent";
    EXPECT_EQ(dispatch(Vst2::effCanDo, receive), 1);
    EXPECT_EQ(dispatch(Vst2::effCanDo, send), 1);
}

// Opens the VST3 module as a VST3 host does before it scans it, and closes it again.
class Vst3Module
{
public:
    Vst3Module()
    {
        handle = dlopen(TARVIK_VST3_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
        {
            const char* reason = dlerror();
            error = reason != nullptr ? reason : "dlopen failed";
            return;
        }
        using ModuleEntry = bool (*)(void*);
        using GetFactory = Steinberg::IPluginFactory* (*)();
        auto* entry = reinterpret_cast<ModuleEntry>(dlsym(handle, "ModuleEntry"));
        auto* getFactory = reinterpret_cast<GetFactory>(dlsym(handle, "GetPluginFactory"));
        entered = entry != nullptr && entry(handle);
        if (entered && getFactory != nullptr)
            factory = getFactory();
        if (factory == nullptr)
            error = "the module has no usable ModuleEntry and GetPluginFactory";
    }

    ~Vst3Module()
    {
        if (factory != nullptr)
            factory->release();
        if (entered)
            if (auto* exit = reinterpret_cast<bool (*)()>(dlsym(handle, "ModuleExit")))
                exit();
        if (handle != nullptr)
            dlclose(handle);
    }

    Vst3Module(const Vst3Module&) = delete;
    Vst3Module& operator=(const Vst3Module&) = delete;

    Steinberg::IPluginFactory* factory = nullptr;
    std::string error;

private:
    void* handle = nullptr;
    bool entered = false;
};

const Steinberg::PClassInfo* findClass(const std::vector<Steinberg::PClassInfo>& classes,
                                       const char* category)
{
    for (const auto& info : classes)
        if (std::strcmp(info.category, category) == 0)
            return &info;
    return nullptr;
}

TEST(Vst3ModuleTest, FactoryNamesVendorAndClassesWithIdsDerivedFromTheVst2Id)
{
    const Vst3Module module;
    ASSERT_NE(module.factory, nullptr) << module.error;

    Steinberg::PFactoryInfo factoryInfo{};
    ASSERT_EQ(module.factory->getFactoryInfo(&factoryInfo), Steinberg::kResultOk);
    EXPECT_STREQ(factoryInfo.vendor, "Vornwerk");

    std::vector<Steinberg::PClassInfo> classes;
    for (Steinberg::int32 i = 0; i < module.factory->countClasses(); ++i)
    {
        Steinberg::PClassInfo info{};
        ASSERT_EQ(module.factory->getClassInfo(i, &info), Steinberg::kResultOk);
        classes.push_back(info);
    }

    // The ids a host that knew the VST2 plug-in uses to find its replacement: "VST" (processor)
    // or "VSE" (controller), the VST2 id, then the name in lower case padded to nine bytes.
    const auto* processor = findClass(classes, "Audio Module Class");
    ASSERT_NE(processor, nullptr);
    EXPECT_STREQ(processor->name, "Tarvik");
    EXPECT_EQ(std::memcmp(processor->cid, "VSTVn99tarvik\0\0\0", 16), 0);

    const auto* controller = findClass(classes, "Component Controller Class");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(std::memcmp(controller->cid, "VSEVn99tarvik\0\0\0", 16), 0);
}
} // namespace
