/*
 * Draws the main knob from its cached geometry using the shared Knob1 painters: the body first,
 * then the scale text painted over it.
 */
#include "lookandfeel/Tarvik_CLAF_Knob1.h"

#include "lookandfeel/Knob1Painting.h"

Tarvik_CLAF_Knob1::Tarvik_CLAF_Knob1()
    : scaleStartAngle(Knob1Scale::startAngle), scaleEndAngle(Knob1Scale::endAngle),
      innerProportion(Knob1Scale::innerProportion)
{
    dropShadow = makeKnob1ShadowMember();
}

Tarvik_CLAF_Knob1::~Tarvik_CLAF_Knob1() = default;

void Tarvik_CLAF_Knob1::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPosProportional, float rotaryStartAngle,
                                         float rotaryEndAngle, juce::Slider& slider)
{
    // The geometry is rebuilt only when the width changes; a new height or position at the same
    // width reuses the cached paths and discs.
    if (width != geometry.cachedWidth)
        geometry.update(x, y, width, height, scaleStartAngle, scaleEndAngle, innerProportion);

    pointerAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    paintKnob1Body(g, geometry, pointerAngle, slider);

    drawKnob1ScaleText(g, geometry.outerDisc, geometry.diameter, slider);
}
