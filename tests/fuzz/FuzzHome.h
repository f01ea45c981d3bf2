#pragma once

#include <juce_core/juce_core.h>

// The fuzz targets construct processors and write the settings file: they do it under a fresh
// temporary home folder, never under the user's own, and remove it when the process ends.
// Returns that folder; the first call creates it and points HOME at it.
juce::File useTemporaryHome();
