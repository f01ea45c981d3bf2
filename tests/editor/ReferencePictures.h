#pragma once

// Pictures of what the editor draws, compared pixel for pixel with the reference pictures
// committed in tests/editor/reference-pictures/. On a difference the test writes the picture it
// got and a picture of the difference into the build tree and names the regions (components,
// sheet cells) whose pixels changed. With TARVIK_UPDATE_REFERENCE_PICTURES=1 in the environment
// the pictures replace the references instead (scripts/update-reference-pictures.sh).

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace editortest
{
// A named area of a picture, in the picture's pixels.
struct PictureRegion
{
    juce::String name;
    juce::Rectangle<int> area;
    int depth = 0; // a deeper region names a pixel before the regions it lies in
};

// The picture as opaque RGB: every pixel over the backdrop colour.
juce::Image opaquePicture(const juce::Image& picture, juce::Colour backdrop = juce::Colours::black);

// True when both pictures have the same size and the same pixels.
bool samePixels(const juce::Image& a, const juce::Image& b);

// Compares the picture with the reference of this name (a file name without extension). Each
// differing pixel is counted for the deepest region that holds it (the smallest, among regions
// of equal depth); the message lists the regions with the most differing pixels.
::testing::AssertionResult matchesReferencePicture(const juce::Image& picture, const juce::String& name,
                                                   const std::vector<PictureRegion>& regions);

// Root and every visible component under it, in root's coordinates, named by their path from
// root: class name, then the component ID or else the component name.
std::vector<PictureRegion> componentRegions(juce::Component& root);
} // namespace editortest
