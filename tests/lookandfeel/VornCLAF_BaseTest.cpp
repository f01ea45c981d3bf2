/*
 * Checks the state a freshly built VornCLAF_Base starts in. InspectedBase makes the protected
 * shadow and colour members public. The shadow must be null and the two colours equal, and a
 * sample of colour ids must resolve exactly as in a plain juce::LookAndFeel_V3, so the base
 * changes none of those ids.
 */
#include <gtest/gtest.h>

#include "lookandfeel/VornCLAF_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{

// Opens the base's members to the test, as the knob look-and-feels use them.
class InspectedBase : public VornCLAF_Base
{
public:
    using VornCLAF_Base::colour1;
    using VornCLAF_Base::colour2;
    using VornCLAF_Base::dropShadow;
};

TEST(VornCLAF_Base, StartsWithoutAShadowAndWithBothColoursSetAndTheFrameworksColourTable)
{
    InspectedBase base;
    EXPECT_EQ(base.dropShadow, nullptr);
    EXPECT_EQ(base.colour1, juce::Colour(0xff72bff3));
    EXPECT_EQ(base.colour2, juce::Colour(0xff72bff3));

    juce::LookAndFeel_V3 framework;
    const int colourIds[] = {juce::TextButton::buttonColourId, juce::Slider::thumbColourId,
                             juce::ComboBox::backgroundColourId, juce::PopupMenu::backgroundColourId,
                             juce::Label::textColourId};
    for (const int id : colourIds)
        EXPECT_EQ(base.findColour(id), framework.findColour(id)) << id;
}

} // namespace
