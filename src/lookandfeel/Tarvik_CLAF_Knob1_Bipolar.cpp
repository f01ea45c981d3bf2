#include "lookandfeel/Tarvik_CLAF_Knob1_Bipolar.h"

#include "lookandfeel/Knob1Painting.h"

namespace
{
constexpr float scaleStart = 1.25f * juce::MathConstants<float>::pi;
constexpr float scaleEnd = 2.75f * juce::MathConstants<float>::pi;
constexpr float ringInnerProportion = 0.941f;

// The ring is drawn as two arcs with a gap of 0.1 pi at 12 o'clock.
constexpr float leftArcStart = 1.3f * juce::MathConstants<float>::pi;
constexpr float leftArcEnd = 1.95f * juce::MathConstants<float>::pi;
constexpr float rightArcStart = 2.05f * juce::MathConstants<float>::pi;
constexpr float rightArcEnd = 2.7f * juce::MathConstants<float>::pi;

// Centre mark: a triangle pointing down at the gap.
constexpr float markLeftOfWidth = 0.43f;
constexpr float markRightOfWidth = 0.57f;
constexpr float markTipOfHeight = 0.095f;

// The knob's own shadow member (the cap draws a shadow of its own at each paint).
constexpr juce::uint32 shadowColour = 0x90000000;
constexpr int shadowRadius = 4;
} // namespace

Tarvik_CLAF_Knob1_Bipolar::Tarvik_CLAF_Knob1_Bipolar()
    : scaleStartAngle(scaleStart), scaleEndAngle(scaleEnd), innerProportion(ringInnerProportion)
{
    dropShadow =
        std::make_unique<juce::DropShadow>(juce::Colour(shadowColour), shadowRadius, juce::Point<int>());
}

Tarvik_CLAF_Knob1_Bipolar::~Tarvik_CLAF_Knob1_Bipolar() = default;

void Tarvik_CLAF_Knob1_Bipolar::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPosProportional, float rotaryStartAngle,
                                                 float rotaryEndAngle, juce::Slider& slider)
{
    if (width != geometry.cachedWidth)
        geometry.update(x, y, width, height, leftArcStart, leftArcEnd, rightArcStart, rightArcEnd,
                        innerProportion);

    pointerAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    paintKnob1Body(g, geometry, pointerAngle, slider,
                   [&](juce::Graphics& context)
                   {
                       const auto W = (float)slider.getWidth();
                       const auto H = (float)slider.getHeight();
                       juce::Path mark;
                       mark.addTriangle((float)(int)(markLeftOfWidth * W), 0.0f,
                                        (float)(int)(markRightOfWidth * W), 0.0f, geometry.centreX,
                                        (float)(int)(markTipOfHeight * H));
                       context.fillPath(mark);
                   });

    if (slider.getName() != "bal")
        drawKnob1BipolarScaleText(g, geometry.outerDisc, geometry.diameter, slider);
}
