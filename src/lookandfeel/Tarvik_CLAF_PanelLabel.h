#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// A panel title: light bold text on a dark strip.
class Tarvik_CLAF_PanelLabel : public VornCLAF_Base
{
public:
    Tarvik_CLAF_PanelLabel() = default;

    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont(juce::Label& label) override;
};
