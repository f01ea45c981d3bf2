#include "core/TarvikAudioProcessor.h"

void TarvikAudioProcessor::fillStateXml(juce::XmlElement& xml)
{
    juce::ignoreUnused(xml);
}

juce::XmlElement TarvikAudioProcessor::createStateXml()
{
    juce::XmlElement xml("TARVIK");
    fillStateXml(xml);
    return xml;
}

void TarvikAudioProcessor::applyStateXml(const juce::XmlElement* xml)
{
    juce::ignoreUnused(xml);
}

void TarvikAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    juce::ignoreUnused(destData);
}

void TarvikAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    juce::ignoreUnused(data, sizeInBytes);
}
