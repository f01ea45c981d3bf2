#pragma once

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
    void drawKnobCap(juce::Graphics& g, const juce::Path& path, juce::Colour baseColour);
    void updateGeometry(int x, int y, int width, int height);

    // The main knob's scale angles, held alike; the split ring is drawn at angles of its own.
    [[maybe_unused]] float scaleStartAngle;
    [[maybe_unused]] float scaleEndAngle;
    int cachedWidth = 0;
    float radius = 0.0f;
    float centreX = 0.0f, centreY = 0.0f;
    float ringLeft = 0.0f, ringTop = 0.0f;
    float diameter = 0.0f;
    float pointerAngle = 0.0f;
    float innerProportion;
    float pointerLength = 0.0f;
    float pointerThickness = 0.0f;
    juce::Path scalePath;
    juce::Path discPath;
    juce::Path capPath;
    juce::Rectangle<float> outerDisc, innerDisc, capBounds, centreDisc;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_CLAF_Knob1_Bipolar)
};
