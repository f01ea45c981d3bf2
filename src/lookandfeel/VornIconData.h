#pragma once

#include <juce_graphics/juce_graphics.h>

// The command buttons' vector icons, in the framework's binary path format (as
// juce::Path::writePathToStream writes it and juce::Path::loadPathFromData reads it). Every icon
// fills with non-zero winding; holes run against their outline.
namespace VornIconData
{
enum class Icon
{
    random,  // a die in perspective with its pips, in about 39..473 x 7..500
    reset,   // an eraser resting on a line, in 10..990 x 12..990
    undo,    // an almost closed circle with an arrowhead at its left end, in 0..19.5 x 2..19
    redo,    // undo mirrored, arrowhead at the right, in 0.5..20 x 2..19
    lockOn,  // a closed padlock, in 42..470 x 0..512
    lockOff, // an open padlock, in 63..449 x 0..512
};

// The icon's data, built once on first use and constant afterwards.
const juce::MemoryBlock& get(Icon icon);
} // namespace VornIconData
