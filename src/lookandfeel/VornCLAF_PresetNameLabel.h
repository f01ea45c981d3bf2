#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// The name of the current preset, centred inside the label's border, in the label's text colour.
class VornCLAF_PresetNameLabel : public VornCLAF_Base
{
public:
    VornCLAF_PresetNameLabel() = default;

    void drawLabel(juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont(juce::Label& label) override;
};
