/*
 * Checks what a host reads about each built plug-in through JUCE's hosting layer: its name, maker,
 * version, format and category, its channel layout before and after preparing playback, its MIDI
 * abilities, and its editor, tail and latency. The suite runs once for every row that
 * builtPlugins() yields.
 */
#include "BuiltPluginTest.h"

namespace
{
class PluginIdentityTest : public BuiltPluginTest
{
};

TEST_P(PluginIdentityTest, HostSeesTheProductIdentity)
{
    const auto& row = GetParam();
    EXPECT_EQ(description().name, "Tarvik");
    EXPECT_EQ(description().manufacturerName, "Vornwerk");
    // The expected version, format name and category come from the row under test, so each format
    // is checked against its own values.
    EXPECT_EQ(description().version, row.hostVersion);
    EXPECT_EQ(description().pluginFormatName, row.formatName);
    EXPECT_EQ(description().category, row.category);
    EXPECT_TRUE(description().isInstrument);
    EXPECT_EQ(plugin().getName(), "Tarvik");
}

TEST_P(PluginIdentityTest, HasNoInputsAndTwoOutputs)
{
    EXPECT_EQ(description().numInputChannels, 0);
    EXPECT_EQ(description().numOutputChannels, 2);
    EXPECT_EQ(plugin().getTotalNumInputChannels(), 0);
    EXPECT_EQ(plugin().getTotalNumOutputChannels(), 2);

    // Preparing playback keeps the layout the file declared.
    plugin().prepareToPlay(48000.0, 256);
    // The counts are checked again after prepareToPlay, because the layout must survive
    // preparation and not only loading.
    EXPECT_EQ(plugin().getTotalNumInputChannels(), 0);
    EXPECT_EQ(plugin().getTotalNumOutputChannels(), 2);
    plugin().releaseResources();
}

TEST_P(PluginIdentityTest, TakesAndGivesMidiAsAnInstrument)
{
    EXPECT_TRUE(plugin().acceptsMidi());
    EXPECT_TRUE(plugin().producesMidi());
    EXPECT_FALSE(plugin().isMidiEffect());
}

TEST_P(PluginIdentityTest, HasAnEditorNoTailAndNoLatency)
{
    EXPECT_TRUE(plugin().hasEditor());
    // This is an exact comparison: any tail at all fails the check.
    EXPECT_EQ(plugin().getTailLengthSeconds(), 0.0);
    EXPECT_EQ(plugin().getLatencySamples(), 0);
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginIdentityTest, ::testing::ValuesIn(builtPlugins()),
                         builtPluginName);
} // namespace
