#include "lookandfeel/Tarvik_CLAF_Knob1.h"

#include "lookandfeel/Knob1Painting.h"

namespace
{
constexpr float scaleStart = 1.25f * juce::MathConstants<float>::pi;
constexpr float scaleEnd = 2.75f * juce::MathConstants<float>::pi;
constexpr float ringInnerProportion = 0.941f;

// The knob's own shadow member (the cap draws a shadow of its own at each paint).
constexpr juce::uint32 shadowColour = 0x90000000;
constexpr int shadowRadius = 4;
} // namespace

Tarvik_CLAF_Knob1::Tarvik_CLAF_Knob1()
    : scaleStartAngle(scaleStart), scaleEndAngle(scaleEnd), innerProportion(ringInnerProportion)
{
    dropShadow =
        std::make_unique<juce::DropShadow>(juce::Colour(shadowColour), shadowRadius, juce::Point<int>());
}

Tarvik_CLAF_Knob1::~Tarvik_CLAF_Knob1() = default;

void Tarvik_CLAF_Knob1::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPosProportional, float rotaryStartAngle,
                                         float rotaryEndAngle, juce::Slider& slider)
{
    if (width != geometry.cachedWidth)
        geometry.update(x, y, width, height, scaleStartAngle, scaleEndAngle, innerProportion);

    pointerAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    paintKnob1Body(g, geometry, pointerAngle, slider);

    if (slider.getName() != "bal")
        drawKnob1ScaleText(g, geometry.outerDisc, geometry.diameter, slider);
}
