#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing shared by the main knob and the bipolar knob: the discs derived from the scale ring, the
// cap, and the caption box under the knob with its end labels and the filter-type read-out.

// The squares of the knob's discs, all centred on the knob centre.
struct Knob1Discs
{
    juce::Rectangle<float> outerDisc, innerDisc, capBounds, centreDisc;
};

// Builds the outer and inner discs from the scale ring's bounds, then the cap and centre discs;
// fills the disc path (the inner disc) and the cap path.
Knob1Discs makeKnob1Discs(const juce::Path& scalePath, juce::Point<float> centre, juce::Path& discPath,
                          juce::Path& capPath);

// Paints the cap over the disc path: shadow, base fill, gradient and the blue centre.
void paintKnob1Cap(juce::Graphics& g, const juce::Path& discPath, const juce::Path& capPath,
                   juce::Rectangle<float> capBounds, juce::Rectangle<float> centreDisc,
                   juce::Colour baseColour);

// The pointer bar, from 0.64 to 0.8 of the radius, turned to the given angle about the centre.
void paintKnob1Pointer(juce::Graphics& g, juce::Point<float> centre, float radius, float pointerThickness,
                       float pointerLength, float angle, bool enabled);

// Caption box, caption, end labels and filter-type read-out of the main and the bipolar knob.
void drawKnob1ScaleText(juce::Graphics& g, juce::Rectangle<float> outerDisc, float diameter,
                        juce::Slider& slider);
void drawKnob1BipolarScaleText(juce::Graphics& g, juce::Rectangle<float> outerDisc, float diameter,
                               juce::Slider& slider);

// The filter-type text shown by a knob named "Ftype" at the given value.
juce::String knob1FilterTypeText(double value);
