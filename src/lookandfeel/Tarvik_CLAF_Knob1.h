#pragma once

#include "lookandfeel/Knob1Painting.h"
#include "lookandfeel/VornCLAF_Base.h"

// The main knob: a dark scale ring, two dark discs, a lit cap with a blue centre, a white pointer,
// and under the knob a light caption box with the knob's name. The ring, discs and cap are cached
// per drawn width.
class Tarvik_CLAF_Knob1 : public VornCLAF_Base
{
public:
    Tarvik_CLAF_Knob1();
    ~Tarvik_CLAF_Knob1() override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    float scaleStartAngle;
    float scaleEndAngle;
    float pointerAngle = 0.0f;
    float innerProportion;
    Knob1Geometry geometry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_CLAF_Knob1)
};
