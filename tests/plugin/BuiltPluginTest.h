#pragma once

#include "hosting/OfflineRenderer.h"
#include "hosting/PluginLoader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// One built plug-in file and what a JUCE host reports for its format.
struct BuiltPlugin
{
    const char* label;       // test-name suffix: "VST3" or "VST2"
    const char* path;        // the built bundle or shared object
    const char* formatName;  // the host's name for the format
    const char* category;    // the category the host reads from the file
    const char* hostVersion; // the version text the host shows
    bool isVst3;
};

// The built plug-ins, one row per format.
const std::vector<BuiltPlugin>& builtPlugins();

std::ostream& operator<<(std::ostream& stream, const BuiltPlugin& plugin);

// Base of the tests that run once per built format:
//     class MyTest : public BuiltPluginTest {};
//     TEST_P(MyTest, Something) { auto& p = plugin(); ... }
//     INSTANTIATE_TEST_SUITE_P(BuiltPlugins, MyTest, ::testing::ValuesIn(builtPlugins()), builtPluginName);
// SetUp loads a fresh instance of the file under test (44.1 kHz, 512-sample blocks); load() makes more.
class BuiltPluginTest : public ::testing::TestWithParam<BuiltPlugin>
{
protected:
    void SetUp() override;
    void TearDown() override;

    juce::AudioPluginInstance& plugin() { return *loaded.instance; }
    const juce::PluginDescription& description() const { return loaded.description; }

    // A further fresh instance of the file under test; fails the test when it cannot be loaded
    // (the instance is then empty).
    LoadedPlugin load(double sampleRate = 44100.0, int blockSize = 512);

    LoadedPlugin loaded;
};

// Test-name suffix for a row of builtPlugins().
std::string builtPluginName(const ::testing::TestParamInfo<BuiltPlugin>& info);

// Plays events (positions counted from the first sample) into the plug-in for numSamples, in
// blocks of blockSize at sampleRate; prepares the plug-in before and releases it after.
RenderResult renderMidi(juce::AudioPluginInstance& plugin, const juce::MidiBuffer& events, int numSamples,
                        double sampleRate = 44100.0, int blockSize = 512);

// The state the host would store in its project, and restoring it.
juce::MemoryBlock saveState(juce::AudioPluginInstance& plugin);
void restoreState(juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state);

// The parameter the host lists under this display name, or nullptr.
juce::AudioProcessorParameter* findParameter(juce::AudioPluginInstance& plugin, const juce::String& name);

// The plug-in's own parameters in host order: without the bypass and MIDI-controller parameters that
// the VST3 wrapper adds.
std::vector<juce::AudioProcessorParameter*> ownParameters(juce::AudioPluginInstance& plugin);

// Sets one of the plug-in's own parameters, by parameter ID, the way a host does.
void setParameter(juce::AudioPluginInstance& plugin, const char* id, float normalisedValue);

// A message's bytes as hex text ("90 3c 64"), and each event of a buffer as "position: bytes", for
// comparing MIDI with readable failures.
std::string describeMessage(const juce::MidiMessage& message);
std::vector<std::string> describeEvents(const juce::MidiBuffer& events);
