#include "lookandfeel/VornCLAF_Base.h"

VornCLAF_Base::VornCLAF_Base() = default;

VornCLAF_Base::~VornCLAF_Base() = default;

juce::Typeface::Ptr VornCLAF_Base::getTypefaceForFont(const juce::Font& font)
{
    return juce::LookAndFeel_V3::getTypefaceForFont(font);
}
