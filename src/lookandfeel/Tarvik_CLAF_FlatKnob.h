#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// A flat dark ring with a pointer and, for the "circle2" style tag, a "-   +" legend underneath.
class Tarvik_CLAF_FlatKnob : public VornCLAF_Base
{
public:
    Tarvik_CLAF_FlatKnob() = default;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
};
