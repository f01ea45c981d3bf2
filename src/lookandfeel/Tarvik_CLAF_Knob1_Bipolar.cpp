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

// Geometry, as proportions of the drawn area.
constexpr float radiusOfHeight = 0.74f * 0.5f;
constexpr float centreXOfWidth = 0.5f;
constexpr float centreYOfHeight = 0.4f;
constexpr float pointerLengthOfRadius = 0.16f;
constexpr float pointerThicknessOfDiameter = 0.107f;

// Colours.
constexpr juce::uint32 hoverTint = 0x18121212;
constexpr juce::uint32 scaleColour = 0xff171717;
constexpr juce::uint32 outerDiscColour = 0xff070707; // black brighter by 0.03
constexpr juce::uint32 innerDiscColour = 0xff3a3a3a; // black brighter by 0.3
constexpr juce::uint32 capColour = 0xff2a2a2a;       // black brighter by 0.2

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

void Tarvik_CLAF_Knob1_Bipolar::updateGeometry(int x, int y, int width, int height)
{
    cachedWidth = width;
    radius = (float)height * radiusOfHeight;
    centreX = (float)x + centreXOfWidth * (float)width;
    centreY = (float)y + centreYOfHeight * (float)height;
    ringLeft = centreX - radius;
    ringTop = centreY - radius;
    diameter = 2.0f * radius;
    pointerLength = pointerLengthOfRadius * radius;
    pointerThickness = pointerThicknessOfDiameter * diameter;

    scalePath.clear();
    scalePath.addPieSegment(ringLeft, ringTop, diameter, diameter, leftArcStart, leftArcEnd, innerProportion);
    scalePath.closeSubPath();
    scalePath.addPieSegment(ringLeft, ringTop, diameter, diameter, rightArcStart, rightArcEnd,
                            innerProportion);
    scalePath.closeSubPath();

    const auto discs = makeKnob1Discs(scalePath, {centreX, centreY}, discPath, capPath);
    outerDisc = discs.outerDisc;
    innerDisc = discs.innerDisc;
    capBounds = discs.capBounds;
    centreDisc = discs.centreDisc;
}

void Tarvik_CLAF_Knob1_Bipolar::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPosProportional, float rotaryStartAngle,
                                                 float rotaryEndAngle, juce::Slider& slider)
{
    if (width != cachedWidth)
        updateGeometry(x, y, width, height);

    pointerAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    if (slider.isMouseOverOrDragging() && slider.isEnabled())
        g.fillAll(juce::Colour(hoverTint));

    g.setColour(juce::Colour(scaleColour));
    g.fillPath(scalePath);

    const auto W = (float)slider.getWidth();
    const auto H = (float)slider.getHeight();
    juce::Path mark;
    mark.addTriangle((float)(int)(markLeftOfWidth * W), 0.0f, (float)(int)(markRightOfWidth * W), 0.0f,
                     centreX, (float)(int)(markTipOfHeight * H));
    g.fillPath(mark);

    g.setColour(juce::Colour(outerDiscColour));
    g.fillEllipse(outerDisc);
    g.setColour(juce::Colour(innerDiscColour));
    g.fillEllipse(innerDisc);

    drawKnobCap(g, discPath, juce::Colour(capColour));

    paintKnob1Pointer(g, {centreX, centreY}, radius, pointerThickness, pointerLength, pointerAngle,
                      slider.isEnabled());

    if (slider.getName() != "bal")
        drawKnob1BipolarScaleText(g, outerDisc, diameter, slider);
}

void Tarvik_CLAF_Knob1_Bipolar::drawKnobCap(juce::Graphics& g, const juce::Path& path,
                                            juce::Colour baseColour)
{
    paintKnob1Cap(g, path, capPath, capBounds, centreDisc, baseColour);
}
