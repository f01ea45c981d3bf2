#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>

// A table of colours for a look-and-feel: colour id and ARGB value.
struct ColourSetting
{
    int colourId;
    juce::uint32 argb;
};

template <std::size_t numColours>
void setColours(juce::LookAndFeel& lookAndFeel, const ColourSetting (&colours)[numColours])
{
    for (const auto& colour : colours)
        lookAndFeel.setColour(colour.colourId, juce::Colour(colour.argb));
}
