// The one program as each format lists it: VST3 hosts (and Steinberg's validator) read the
// program list of the component's unit information, VST2 hosts ask the effect.

#include "BuiltPluginTest.h"
#include "hosting/PluginLoader.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <string>

namespace
{
// JUCE calls visitVST3Client only when the instance wraps a VST3 plug-in, so component stays null
// for any other format and the test's non-null check catches that.
class ComponentVisitor : public juce::ExtensionsVisitor
{
public:
    void visitVST3Client(const VST3Client& client) override { component = client.getIComponentPtr(); }

    Steinberg::Vst::IComponent* component = nullptr;
};

// String128 holds zero-terminated UTF-16 code units, so the array is read as JUCE's UTF-16
// character type to build the string.
juce::String toString(const Steinberg::Vst::String128 text)
{
    return juce::String(
        juce::CharPointer_UTF16(reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(text)));
}

TEST(PluginProgramTest, Vst3ProgramListNamesItsOneProgram)
{
    PluginLoader loader;
    const auto loaded = loader.load(juce::File(TARVIK_VST3_BUNDLE), 44100.0, 512);
    ASSERT_NE(loaded.instance, nullptr) << loaded.error;
    ComponentVisitor visitor;
    loaded.instance->getExtensions(visitor);
    ASSERT_NE(visitor.component, nullptr);

    Steinberg::Vst::IUnitInfo* unitInfo = nullptr;
    // A successful queryInterface hands back a counted reference, which is why unitInfo is
    // released once the checks are done.
    ASSERT_EQ(
        visitor.component->queryInterface(Steinberg::Vst::IUnitInfo_iid, reinterpret_cast<void**>(&unitInfo)),
        Steinberg::kResultOk);
    ASSERT_NE(unitInfo, nullptr);

    ASSERT_EQ(unitInfo->getProgramListCount(), 1);
    Steinberg::Vst::ProgramListInfo list{};
    ASSERT_EQ(unitInfo->getProgramListInfo(0, list), Steinberg::kResultOk);
    EXPECT_EQ(list.programCount, 1);
    Steinberg::Vst::String128 name{};
    // The name is looked up by the list id that getProgramListInfo reported, not by the list's
    // index 0.
    ASSERT_EQ(unitInfo->getProgramName(list.id, 0, name), Steinberg::kResultOk);
    EXPECT_EQ(toString(name), "Default");
    unitInfo->release();
}

TEST(PluginProgramTest, Vst2HostSeesTheProgramName)
{
    PluginLoader loader;
    const auto loaded = loader.load(juce::File(TARVIK_VST2_FILE), 44100.0, 512);
    ASSERT_NE(loaded.instance, nullptr) << loaded.error;
    // A VST2 host has no unit information and asks the effect for the program count and the name
    // directly.
    EXPECT_EQ(loaded.instance->getNumPrograms(), 1);
    EXPECT_EQ(loaded.instance->getProgramName(0), "Default");
}
} // namespace
