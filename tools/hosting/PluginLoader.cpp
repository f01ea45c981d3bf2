/*
 * Finds the plug-in format that claims a file and instantiates the first type that format reports
 * in it. Each failing step fills the result's error text and returns early, leaving the instance
 * empty.
 */
#include "hosting/PluginLoader.h"

PluginLoader::PluginLoader()
{
    formats.addFormat(new juce::VST3PluginFormat());
    formats.addFormat(new juce::VSTPluginFormat());
}

juce::AudioPluginFormat* PluginLoader::findFormatFor(const juce::File& pluginFile) const
{
    // The extension alone decides the side: a .vst3 file is offered only to the VST3 format and
    // any other file only to the VST2 format, which must still say the file might hold a plug-in.
    const bool isVst3Bundle = pluginFile.hasFileExtension(".vst3");
    for (auto* format : formats.getFormats())
    {
        const bool isVst3Format = dynamic_cast<juce::VST3PluginFormat*>(format) != nullptr;
        if (isVst3Format == isVst3Bundle &&
            format->fileMightContainThisPluginType(pluginFile.getFullPathName()))
            return format;
    }
    return nullptr;
}

LoadedPlugin PluginLoader::load(const juce::File& pluginFile, double sampleRate, int blockSize)
{
    LoadedPlugin result;

    if (!pluginFile.exists())
    {
        result.error = "no such file: " + pluginFile.getFullPathName();
        return result;
    }

    auto* format = findFormatFor(pluginFile);
    if (format == nullptr)
    {
        result.error = "not a VST3 bundle or VST2 shared object: " + pluginFile.getFullPathName();
        return result;
    }

    juce::OwnedArray<juce::PluginDescription> types;
    format->findAllTypesForFile(types, pluginFile.getFullPathName());
    if (types.isEmpty())
    {
        result.error =
            "the " + format->getName() + " format found no plug-in in " + pluginFile.getFullPathName();
        return result;
    }

    // A file that lists several types yields only its first.
    result.description = *types.getFirst();
    result.instance = formats.createPluginInstance(result.description, sampleRate, blockSize, result.error);
    // The format may fail without a message, so one is supplied to keep error non-empty whenever
    // instance is null.
    if (result.instance == nullptr && result.error.isEmpty())
        result.error = "the plug-in could not be instantiated";
    return result;
}
