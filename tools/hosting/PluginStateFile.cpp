/*
 * Moves a plug-in's opaque state bytes between getStateInformation or setStateInformation and a
 * file. Each failure is reported as a juce::Result whose message names the path.
 */
#include "hosting/PluginStateFile.h"

#include <limits>

juce::Result PluginStateFile::save(juce::AudioProcessor& plugin, const juce::File& file)
{
    juce::MemoryBlock state;
    plugin.getStateInformation(state);

    // createDirectory also succeeds when the folder already exists, so saving into an existing
    // folder is not an error.
    if (!file.getParentDirectory().createDirectory())
        return juce::Result::fail("cannot create the folder " + file.getParentDirectory().getFullPathName());
    if (!file.replaceWithData(state.getData(), state.getSize()))
        return juce::Result::fail("cannot write " + file.getFullPathName());
    return juce::Result::ok();
}

juce::Result PluginStateFile::load(juce::AudioProcessor& plugin, const juce::File& file)
{
    juce::MemoryBlock state;
    if (!file.existsAsFile() || !file.loadFileAsData(state))
        return juce::Result::fail("cannot read " + file.getFullPathName());
    if (state.getSize() == 0)
        return juce::Result::fail("the state file is empty: " + file.getFullPathName());
    // setStateInformation takes an int size, so larger files are refused before the cast.
    if (state.getSize() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return juce::Result::fail("the state file is too large: " + file.getFullPathName());

    plugin.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    return juce::Result::ok();
}
