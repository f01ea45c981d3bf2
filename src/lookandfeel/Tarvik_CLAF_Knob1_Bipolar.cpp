/*
 * Paints the bipolar knob. The shared geometry (ring, discs and cap) is rebuilt only when the
 * drawn width changes, here from the split-ring angles rather than the main scale's.
 * paintKnob1Body then draws the body with the pointer at the slider's current angle, and its
 * callback adds the centre mark. The bipolar scale text is drawn last.
 */
#include "lookandfeel/Tarvik_CLAF_Knob1_Bipolar.h"

#include "lookandfeel/Knob1Painting.h"

namespace
{
// The ring is drawn as two arcs with a gap of 0.1 pi at 12 o'clock.
constexpr float leftArcStart = 1.3f * juce::MathConstants<float>::pi;
// Each arc spans 0.65 pi, and the two meet 0.05 pi either side of 2 pi.
constexpr float leftArcEnd = 1.95f * juce::MathConstants<float>::pi;
constexpr float rightArcStart = 2.05f * juce::MathConstants<float>::pi;
constexpr float rightArcEnd = 2.7f * juce::MathConstants<float>::pi;

// Centre mark: a triangle pointing down at the gap.
constexpr float markLeftOfWidth = 0.43f;
// The mark's base runs from 43% to 57% of the slider width along the top edge, and its tip sits at
// 9.5% of the height. For a 200 by 200 slider the base is x 86 to 114 at y 0, with the tip at
// (centreX, 19).
constexpr float markRightOfWidth = 0.57f;
constexpr float markTipOfHeight = 0.095f;
} // namespace

Tarvik_CLAF_Knob1_Bipolar::Tarvik_CLAF_Knob1_Bipolar()
    : scaleStartAngle(Knob1Scale::startAngle), scaleEndAngle(Knob1Scale::endAngle),
      innerProportion(Knob1Scale::innerProportion)
{
    // The constructor fills the shadow member inherited from the base, which owns it.
    dropShadow = makeKnob1ShadowMember();
}

Tarvik_CLAF_Knob1_Bipolar::~Tarvik_CLAF_Knob1_Bipolar() = default;

void Tarvik_CLAF_Knob1_Bipolar::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPosProportional, float rotaryStartAngle,
                                                 float rotaryEndAngle, juce::Slider& slider)
{
    // The cache is keyed on width alone, so a new height or position at the same width keeps the
    // old geometry.
    if (width != geometry.cachedWidth)
        geometry.update(x, y, width, height, leftArcStart, leftArcEnd, rightArcStart, rightArcEnd,
                        innerProportion);

    // Linear interpolation between the rotary ends. With start 1.2 pi, end 2.8 pi and position
    // 0.5, the pointer lands at 2.0 pi, pointing into the gap.
    pointerAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    paintKnob1Body(g, geometry, pointerAngle, slider,
                   [&](juce::Graphics& context)
                   {
                       const auto W = (float)slider.getWidth();
                       const auto H = (float)slider.getHeight();
                       juce::Path mark;
                       // The int casts snap the base corners and the tip height to whole pixels,
                       // in slider-local coordinates.
                       mark.addTriangle((float)(int)(markLeftOfWidth * W), 0.0f,
                                        (float)(int)(markRightOfWidth * W), 0.0f, geometry.centreX,
                                        (float)(int)(markTipOfHeight * H));
                       context.fillPath(mark);
                   });

    // This is drawn after the body so the scale text lies on top of it.
    drawKnob1BipolarScaleText(g, geometry.outerDisc, geometry.diameter, slider);
}
