/*
 * Test base and helpers that load each built plug-in format through PluginLoader and drive it the
 * way a host would. `builtPlugins` lists the rows that the parameterised suites run over, and
 * `builtPluginName` and `operator<<` name those rows in test output. `SetUp` loads one instance
 * per test and `TearDown` drops it, while `load` makes further instances at other rates or block
 * sizes. The free functions render MIDI through OfflineRenderer, save and restore state, look up
 * parameters, and print MIDI as hex.
 */
#include "BuiltPluginTest.h"

#include "PluginParameterTable.h"

#include <cmath>

const std::vector<BuiltPlugin>& builtPlugins()
{
    // A function-local static is built once, so the reference handed to ValuesIn stays valid for
    // the whole run.
    static const std::vector<BuiltPlugin> plugins{
        {"VST3", TARVIK_VST3_BUNDLE, "VST3", "Instrument|Synth", "1.5.51", true},
        // The host writes the VST2 version number 0x00010533 as four fields.
        {"VST2", TARVIK_VST2_FILE, "VST", "Synth", "1.5.51.0", false},
    };
    return plugins;
}

std::ostream& operator<<(std::ostream& stream, const BuiltPlugin& plugin)
{
    return stream << plugin.label << " (" << plugin.path << ")";
}

std::string builtPluginName(const ::testing::TestParamInfo<BuiltPlugin>& info)
{
    return info.param.label;
}

void BuiltPluginTest::SetUp()
{
    loaded = load();
    // A fatal failure in SetUp skips the test body, so plugin() is never reached with a null
    // instance.
    ASSERT_NE(loaded.instance, nullptr) << loaded.error;
}

void BuiltPluginTest::TearDown()
{
    // The instance is released here, before the fixture goes away.
    loaded.instance.reset();
}

LoadedPlugin BuiltPluginTest::load(double sampleRate, int blockSize)
{
    PluginLoader loader;
    auto result = loader.load(juce::File(GetParam().path), sampleRate, blockSize);
    // The failure is non-fatal, so the caller still receives the empty result together with its
    // error text.
    if (result.instance == nullptr)
        ADD_FAILURE() << "cannot load " << GetParam() << ": " << result.error;
    return result;
}

RenderResult renderMidi(juce::AudioPluginInstance& plugin, const juce::MidiBuffer& events, int numSamples,
                        double sampleRate, int blockSize)
{
    OfflineRenderer renderer(plugin, sampleRate, blockSize);
    return renderer.render(events, numSamples);
}

juce::MemoryBlock saveState(juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation(state);
    return state;
}

void restoreState(juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
{
    plugin.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
}

juce::AudioProcessorParameter* findParameter(juce::AudioPluginInstance& plugin, const juce::String& name)
{
    // Returns the first parameter whose name, read with up to 1024 characters, matches exactly.
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName(1024) == name)
            return parameter;
    return nullptr;
}

std::vector<juce::AudioProcessorParameter*> ownParameters(juce::AudioPluginInstance& plugin)
{
    std::vector<juce::AudioProcessorParameter*> own;
    const auto* bypass = plugin.getBypassParameter();
    for (auto* parameter : plugin.getParameters())
        if (parameter != bypass && !parameter->getName(1024).startsWith("MIDI CC "))
            own.push_back(parameter);
    return own;
}

void setParameter(juce::AudioPluginInstance& plugin, const char* id, float normalisedValue)
{
    const auto own = ownParameters(plugin);
    const int index = parameterIndex(id);
    // The assertions return early, so an unknown id or an unexpected parameter count fails the
    // test without indexing outside `own`. The index into `own` is positional, so the table order
    // must match host order.
    ASSERT_GE(index, 0) << id;
    ASSERT_EQ(own.size(), static_cast<size_t>(numOwnParameters));
    own[static_cast<size_t>(index)]->setValueNotifyingHost(normalisedValue);
}

std::string describeMessage(const juce::MidiMessage& message)
{
    juce::StringArray bytes;
    for (int i = 0; i < message.getRawDataSize(); ++i)
        bytes.add(juce::String::toHexString(static_cast<int>(message.getRawData()[i])).paddedLeft('0', 2));
    return bytes.joinIntoString(" ").toStdString();
}

std::vector<std::string> describeEvents(const juce::MidiBuffer& events)
{
    std::vector<std::string> lines;
    for (const auto event : events)
        lines.push_back(std::to_string(event.samplePosition) + ": " + describeMessage(event.getMessage()));
    return lines;
}
