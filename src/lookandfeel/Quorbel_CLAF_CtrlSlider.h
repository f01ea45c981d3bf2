#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// Draws nothing for a linear slider: laid over a row of choice buttons, the slider takes the
// clicks and drags while only the buttons are seen.
class Quorbel_CLAF_CtrlSlider : public VornCLAF_Base
{
public:
    Quorbel_CLAF_CtrlSlider() = default;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                          juce::Slider& slider) override;
    void drawLinearSliderBackground(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                    juce::Slider& slider) override;
    void drawLinearSliderThumb(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                               juce::Slider& slider) override;
};
