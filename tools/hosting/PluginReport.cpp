/*
 * Builds the plain-text report sections for a hosted plug-in. Identity is drawn from both the
 * PluginDescription and the live AudioPluginInstance, while the buses, MIDI flags and parameter
 * table come from the instance alone. Each describe method returns an independent string, so
 * callers choose which sections to print and in what order.
 */
#include "hosting/PluginReport.h"

namespace
{
juce::String yesNo(bool value)
{
    return value ? "yes" : "no";
}

juce::String describeBus(const juce::AudioProcessor::Bus& bus)
{
    return "\"" + bus.getName() + "\", " + juce::String(bus.getNumberOfChannels()) + " channel(s) (" +
           bus.getCurrentLayout().getDescription() + "), " + (bus.isEnabled() ? "enabled" : "disabled");
}
} // namespace

juce::String PluginReport::formatUniqueId(int id)
{
    // Goes through uint32 so a negative id prints as its 32-bit pattern rather than with a sign,
    // then pads to eight digits: 0x1234 prints as 0x00001234.
    const auto bits = static_cast<juce::uint32>(id);
    juce::String text = "0x" + juce::String::toHexString(static_cast<juce::int64>(bits)).paddedLeft('0', 8);

    juce::String chars;
    // Reads the bytes from the highest down, and one byte outside printable ASCII drops the
    // character part, so 0x00001234 gets none because its first byte is 0. A byte of 0xff is
    // caught whether char is signed (negative) or unsigned (above 0x7e).
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const auto c = static_cast<char>((bits >> shift) & 0xffu);
        if (c < 0x20 || c > 0x7e)
            return text;
        chars += juce::String::charToString(static_cast<juce::juce_wchar>(c));
    }
    return text + " '" + chars + "'";
}

juce::String PluginReport::describeIdentity(const juce::PluginDescription& description,
                                            juce::AudioPluginInstance& plugin)
{
    juce::String text;
    text << "Plug-in\n";
    text << "  name:          " << description.name << "\n";
    text << "  vendor:        " << description.manufacturerName << "\n";
    text << "  version:       " << description.version << "\n";
    text << "  format:        " << description.pluginFormatName << "\n";
    text << "  category:      " << description.category << "\n";
    text << "  instrument:    " << yesNo(description.isInstrument) << "\n";
    text << "  unique id:     " << formatUniqueId(description.uniqueId) << "\n";
    // The legacy id line appears only when it differs from the unique id.
    if (description.deprecatedUid != description.uniqueId)
        text << "  legacy id:     " << formatUniqueId(description.deprecatedUid) << "\n";
    text << "  file:          " << description.fileOrIdentifier << "\n";
    text << "  instance name: " << plugin.getName() << "\n";
    text << "  editor:        " << yesNo(plugin.hasEditor()) << "\n";
    text << "  programs:      " << plugin.getNumPrograms() << "\n";
    text << "  tail:          " << plugin.getTailLengthSeconds() << " s\n";
    text << "  latency:       " << plugin.getLatencySamples() << " samples\n";
    return text;
}

juce::String PluginReport::describeBuses(juce::AudioPluginInstance& plugin)
{
    juce::String text;
    text << "Buses: " << plugin.getTotalNumInputChannels() << " in / " << plugin.getTotalNumOutputChannels()
         << " out\n";
    for (const bool isInput : {true, false})
    {
        const int count = plugin.getBusCount(isInput);
        // getBus can return null and such buses are skipped, so fewer lines than getBusCount may
        // be listed.
        for (int index = 0; index < count; ++index)
            if (const auto* bus = plugin.getBus(isInput, index))
                text << "  " << (isInput ? "input " : "output ") << index << ": " << describeBus(*bus)
                     << "\n";
    }
    return text;
}

juce::String PluginReport::describeMidi(juce::AudioPluginInstance& plugin)
{
    juce::String text;
    text << "MIDI: accepts " << yesNo(plugin.acceptsMidi()) << ", produces " << yesNo(plugin.producesMidi())
         << ", MIDI effect " << yesNo(plugin.isMidiEffect()) << "\n";
    return text;
}

juce::String PluginReport::describeParameters(juce::AudioPluginInstance& plugin)
{
    const auto& parameters = plugin.getParameters();
    juce::String text;
    text << "Parameters: " << parameters.size() << "\n";
    text << "  index  id                      name                            default   value     text\n";

    // The VST3 wrapper lists a controller parameter per MIDI channel and controller number:
    // they are counted, not listed.
    int midiControllerParameters = 0;
    for (const auto* parameter : parameters)
    {
        // Names are cut to 64 characters; the prefix test only needs the first eight.
        const auto name = parameter->getName(64);
        if (name.startsWith("MIDI CC "))
        {
            ++midiControllerParameters;
            continue;
        }

        juce::String id;
        // Only hosted parameters carry an id; for any other parameter the id column is left blank.
        if (const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*>(parameter))
            id = hosted->getParameterID();

        // Default and current values are the normalised ones, printed to six decimals; the last
        // column is the plug-in's own text for the current value.
        text << "  " << juce::String(parameter->getParameterIndex()).paddedLeft(' ', 5) << "  "
             << id.paddedRight(' ', 22) << "  " << name.paddedRight(' ', 30) << "  "
             << juce::String(parameter->getDefaultValue(), 6).paddedRight(' ', 8) << "  "
             << juce::String(parameter->getValue(), 6).paddedRight(' ', 8) << "  "
             << parameter->getCurrentValueAsText() << "\n";
    }
    // The count line appears only when at least one parameter was skipped, so a plug-in without
    // them gets no extra line.
    if (midiControllerParameters > 0)
        text << "  (and " << midiControllerParameters
             << " MIDI controller parameters named \"MIDI CC channel|number\")\n";
    return text;
}
