/*
 * Saves and restores the parameters as one XML element for host state and presets. fillStateXml
 * writes the version, the preset name and each parameter's normalised value under its ID.
 * applyStateXml reads the values back in index order, taking the legacy keys for states older than
 * 1.5. The binary host-state calls wrap the two through StateXml.
 */
#include "core/TarvikAudioProcessor.h"

#include "core/LegacyParamKeys.h"
#include "core/StateXml.h"

void TarvikAudioProcessor::fillStateXml(juce::XmlElement& xml)
{
    xml.setAttribute("pluginVersion", pluginVersion);
    xml.setAttribute(StateXml::presetNameAttribute, getPresetName());
    for (int i = 0; i < paramIds.size(); ++i)
        xml.setAttribute(paramIds[i], StateXml::formatValue(getParameterByIndex(i)));
}

juce::XmlElement TarvikAudioProcessor::createStateXml()
{
    juce::XmlElement xml(StateXml::tagName);
    fillStateXml(xml);
    return xml;
}

void TarvikAudioProcessor::applyStateXml(const juce::XmlElement* xml)
{
    // A missing element or a different tag leaves every parameter, and the preset name, untouched.
    if (xml == nullptr || !xml->getTagName().equalsIgnoreCase(StateXml::tagName))
        return;

    setPresetName(xml->getStringAttribute(StateXml::presetNameAttribute));

    // "1.5.51" reads as 1.5; a state without a version is an old one.
    const auto version = static_cast<float>(StateXml::readNumber(xml->getStringAttribute("pluginVersion")));
    // A state read as 1.4 takes the legacy keys, which are given the parameter's default; 1.5 and
    // later read the current IDs.
    const bool writtenBeforeCurrentIds = version < 1.5f;

    for (int i = 0; i < paramIds.size(); ++i)
    {
        // A missing attribute reads as 0, not as the default.
        const double value = writtenBeforeCurrentIds
                                 ? LegacyParamKeys::readValue(*xml, i, paramIds[i], getDefaultByIndex(i))
                                 : StateXml::readNumber(xml->getStringAttribute(paramIds[i]));
        // A NaN is refused and the parameter keeps its value. Any other changed value runs
        // parameterChanged at once, index by index.
        setParameterByIndex(i, StateXml::toNormalised(value));
    }
}

void TarvikAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    StateXml::writeBinary(createStateXml(), destData);
}

void TarvikAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // Data that does not yield an XML element changes nothing.
    if (const auto xml = StateXml::readBinary(data, sizeInBytes))
        applyStateXml(xml.get());
}
