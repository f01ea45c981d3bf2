/*
 * Leaves every linear-slider drawing pass empty, so a slider with this look draws no track,
 * background or thumb but still takes mouse input like any slider.
 */
#include "lookandfeel/Quorbel_CLAF_CtrlSlider.h"

void Quorbel_CLAF_CtrlSlider::drawLinearSlider(juce::Graphics&, int, int, int, int, float, float, float,
                                               juce::Slider::SliderStyle, juce::Slider&)
{
}

void Quorbel_CLAF_CtrlSlider::drawLinearSliderBackground(juce::Graphics&, int, int, int, int, float, float,
                                                         float, juce::Slider::SliderStyle, juce::Slider&)
{
}

void Quorbel_CLAF_CtrlSlider::drawLinearSliderThumb(juce::Graphics&, int, int, int, int, float, float, float,
                                                    juce::Slider::SliderStyle, juce::Slider&)
{
}
