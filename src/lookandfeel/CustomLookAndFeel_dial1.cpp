#include "lookandfeel/CustomLookAndFeel_dial1.h"

CustomLookAndFeel_dial1::CustomLookAndFeel_dial1() = default;

CustomLookAndFeel_dial1::~CustomLookAndFeel_dial1() = default;

juce::Typeface::Ptr CustomLookAndFeel_dial1::getTypefaceForFont(const juce::Font& font)
{
    return juce::LookAndFeel_V2::getTypefaceForFont(font);
}
