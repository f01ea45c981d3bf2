#include "core/VornPluginStateHandler.h"

VornPluginStateHandler::VornPluginStateHandler() : presetName(juce::var("Preset")), presetLocation(juce::var(juce::String()))
{
}

VornPluginStateHandler::~VornPluginStateHandler() = default;

void VornPluginStateHandler::loadSettings()
{
}
