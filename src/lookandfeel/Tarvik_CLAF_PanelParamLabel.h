#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// A caption: large bold text with no background, in the colour the paint starts with.
class Tarvik_CLAF_PanelParamLabel : public VornCLAF_Base
{
public:
    Tarvik_CLAF_PanelParamLabel() = default;

    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont(juce::Label& label) override;
};
