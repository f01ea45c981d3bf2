#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Drawing shared by the main knob and the bipolar knob: the discs derived from the scale ring, the
// cap, and the caption box under the knob with its end labels and the filter-type read-out.

// The main knob's scale ring, in radians clockwise from 12 o'clock, and the inner radius of the
// ring of both knobs as a proportion of the outer.
namespace Knob1Scale
{
constexpr float startAngle = 1.25f * juce::MathConstants<float>::pi;
constexpr float endAngle = 2.75f * juce::MathConstants<float>::pi;
constexpr float innerProportion = 0.941f;
} // namespace Knob1Scale

// The drop shadow that both knobs keep in their base's shadow member (the cap draws a shadow of its
// own at each paint).
std::unique_ptr<juce::DropShadow> makeKnob1ShadowMember();

// Caption box, caption, end labels and filter-type read-out of the main and the bipolar knob; a
// knob named "bal" gets none of them.
void drawKnob1ScaleText(juce::Graphics& g, juce::Rectangle<float> outerDisc, float diameter,
                        juce::Slider& slider);
void drawKnob1BipolarScaleText(juce::Graphics& g, juce::Rectangle<float> outerDisc, float diameter,
                               juce::Slider& slider);

// The geometry of the main and the bipolar knob for one drawn width (the knob's cache): centre,
// radius, scale ring, discs, cap and pointer sizes.
struct Knob1Geometry
{
    int cachedWidth = 0;
    float radius = 0.0f;
    float centreX = 0.0f, centreY = 0.0f;
    float ringLeft = 0.0f, ringTop = 0.0f;
    float diameter = 0.0f;
    float pointerLength = 0.0f;
    float pointerThickness = 0.0f;
    juce::Path scalePath;
    juce::Path discPath;
    juce::Path capPath;
    juce::Rectangle<float> outerDisc, innerDisc, capBounds, centreDisc;

    // Recomputes everything for the drawn area. The scale ring is one pie segment from startAngle to
    // endAngle, or, with a gap, two segments: startAngle to gapStart and gapEnd to endAngle.
    void update(int x, int y, int width, int height, float startAngle, float endAngle, float innerProportion);
    void update(int x, int y, int width, int height, float startAngle, float gapStart, float gapEnd,
                float endAngle, float innerProportion);

private:
    void placeCentre(int x, int y, int width, int height);
    void addRingSegment(float fromAngle, float toAngle, float innerProportion);
    void buildDiscs();
};

// The knob's body: hover tint, the scale ring (then whatever drawScaleMarks adds in the ring's
// colour), the two discs, the cap and the pointer.
void paintKnob1Body(juce::Graphics& g, const Knob1Geometry& geometry, float pointerAngle,
                    juce::Slider& slider, const std::function<void(juce::Graphics&)>& drawScaleMarks = {});

// The filter-type text shown by a knob named "Ftype" at the given value.
juce::String knob1FilterTypeText(double value);
