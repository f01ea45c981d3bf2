#pragma once

#include "lookandfeel/Knob1Painting.h"
#include "lookandfeel/VornCLAF_Base.h"

// The bipolar knob: the main knob with its scale ring split at the top and a small centre mark above
// the gap. The ring, discs and cap are cached per drawn width.
class Tarvik_CLAF_Knob1_Bipolar : public VornCLAF_Base
{
public:
    Tarvik_CLAF_Knob1_Bipolar();
    ~Tarvik_CLAF_Knob1_Bipolar() override;

    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    // The main knob's scale angles, held alike; the split ring is drawn at angles of its own.
    [[maybe_unused]] float scaleStartAngle;
    [[maybe_unused]] float scaleEndAngle;
    float pointerAngle = 0.0f;
    float innerProportion;
    Knob1Geometry geometry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_CLAF_Knob1_Bipolar)
};
