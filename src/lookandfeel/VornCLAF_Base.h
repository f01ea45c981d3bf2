#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Base of every widget look-and-feel: the framework's V3 look with the embedded fonts looked up
// by typeface name, an optional drop shadow (the knobs fill it) and two spare colours.
class VornCLAF_Base : public juce::LookAndFeel_V3
{
public:
    VornCLAF_Base();
    ~VornCLAF_Base() override;

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

protected:
    std::unique_ptr<juce::DropShadow> dropShadow;
    juce::Colour colour1{0xff72bff3};
    juce::Colour colour2{0xff72bff3};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VornCLAF_Base)
};
