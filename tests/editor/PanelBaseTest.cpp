/*
 * Checks the panel base's snapping sliders, its palette and its look-and-feels without opening an
 * editor. Each snapping slider type is built bare and asked to snap values as an absolute drag
 * would, which pins the exact thresholds where a value jumps to a choice or to the centre. A
 * subclass lifts the base's protected look-and-feels into view so their colours can be read, and
 * the palette is compared entry by entry.
 */
#include "editor/Tarvik_Gui_base.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
// One input to snapValue and the value it must come back as.
struct SnapCase
{
    double value;
    double snapped;
};

// A slider made with only a name suffices, since snapValue is called directly; a failing case
// prints its input.
template <typename SliderType> void expectSnaps(std::initializer_list<SnapCase> cases)
{
    SliderType slider("snap");
    for (const auto& c : cases)
        EXPECT_EQ(slider.snapValue(c.value, juce::Slider::absoluteDrag), c.snapped) << c.value;
}
} // namespace

TEST(SnapSliders, CentreDetentOfBipolarKnobs)
{
    // The detent is the open interval between 0.49 and 0.51 as floats: 0.490000005 and float 0.49
    // widened to double stay put while 0.49000001 snaps, and 0.5099999 snaps while float 0.51 and
    // the double 0.51 stay.
    expectSnaps<Tarvik_Gui_base::SnapSlider>({{0.49, 0.49},
                                              {0.490000005, 0.490000005},
                                              {0.49000000953674316, 0.49000000953674316},
                                              {0.49000001, 0.5},
                                              {0.495, 0.5},
                                              {0.5, 0.5},
                                              {0.505, 0.5},
                                              {0.5099999, 0.5},
                                              {0.5099999904632568, 0.5099999904632568},
                                              {0.51, 0.51},
                                              {0.0, 0.0},
                                              {1.0, 1.0}});
}

TEST(SnapSliders, TwoChoices)
{
    // Two choices split at 0.5: 0.5 itself still goes to 0, and anything above it to 1.
    expectSnaps<Tarvik_Gui_base::SnapSlider2>(
        {{0.0, 0.0}, {0.3, 0.0}, {0.5, 0.0}, {0.5000001, 1.0}, {0.9, 1.0}, {1.0, 1.0}});
}

TEST(SnapSliders, ThreeChoices)
{
    // Thresholds lie at 0.666 and 1.332 as floats and include them: the double 0.666 lies just
    // below float 0.666 and stays at 0, while the float value itself already goes to 1.
    expectSnaps<Tarvik_Gui_base::SnapSlider3>({{0.0, 0.0},
                                               {0.666, 0.0},
                                               {0.6660000085830688, 1.0},
                                               {0.6661, 1.0},
                                               {1.332, 1.0},
                                               {1.3320000171661377, 2.0},
                                               {2.0, 2.0}});
}

TEST(SnapSliders, FiveChoices)
{
    // Steps of 0.8 with each threshold at the float of its multiple: 0.80000001 is below float 0.8
    // and stays at 0, 0.8000001 is above it and goes to 1, and 1.6, 2.4 and 3.2 as floats each
    // reach the next choice.
    expectSnaps<Tarvik_Gui_base::SnapSlider_Transp>({{0.0, 0.0},
                                                     {0.8, 0.0},
                                                     {0.80000001, 0.0},
                                                     {0.8000001, 1.0},
                                                     {1.6, 1.0},
                                                     {1.600000023841858, 2.0},
                                                     {2.4, 2.0},
                                                     {2.4000000953674316, 3.0},
                                                     {3.2, 3.0},
                                                     {3.2000001, 4.0},
                                                     {4.0, 4.0}});
}

TEST(SnapSliders, ValuesSetByProgramAreNotSnapped)
{
    // setValue from code does not pass through snapValue, so 0.3 stays even though it lies between
    // the two choices.
    Tarvik_Gui_base::SnapSlider2 slider("snap");
    slider.setRange(0.0, 1.0);
    slider.setValue(0.3, juce::dontSendNotification);
    EXPECT_EQ(slider.getValue(), 0.3);
}

namespace
{
// The base's look-and-feels, as a panel sees them.
class PanelWithBase : public Tarvik_Gui_base
{
public:
    using Tarvik_Gui_base::lafFlatButton;
    using Tarvik_Gui_base::lafFlatComboBox;
    using Tarvik_Gui_base::lafFlatOnOffButton;
    using Tarvik_Gui_base::lafKnob1;
    using Tarvik_Gui_base::lafSynthPanelFlatButton;
};

struct ColourCase
{
    int colourId;
    juce::uint32 argb;
};

// Each colour must be set on the look-and-feel itself rather than fall back to a default, and must
// hold the exact ARGB; a failure prints the colour id in hex.
void expectColours(const juce::LookAndFeel& lookAndFeel, std::initializer_list<ColourCase> cases)
{
    for (const auto& c : cases)
    {
        EXPECT_TRUE(lookAndFeel.isColourSpecified(c.colourId)) << std::hex << c.colourId;
        EXPECT_EQ(lookAndFeel.findColour(c.colourId).getARGB(), c.argb) << std::hex << c.colourId;
    }
}
} // namespace

TEST(PanelBase, PaletteAndTheColoursOfItsLookAndFeels)
{
    PanelWithBase panel;
    // Thirteen entries in index order; the size assertion comes first so the loop cannot read past
    // either array.
    const juce::uint32 palette[] = {0xff1a1a1a, 0xffe6e6e5, 0xffe5e5e5, 0xffb9b7b7, 0xccb3b3b2,
                                    0xff1a191a, 0xff303030, 0xffcccdcb, 0xccb3b3b2, 0xff827d82,
                                    0xff141414, 0xff343234, 0xff323133};
    ASSERT_EQ(panel.palette.size(), std::size(palette));
    for (size_t i = 0; i < std::size(palette); ++i)
        EXPECT_EQ(panel.palette[i].getARGB(), palette[i]) << i;

    // The three button look-and-feels must share one set of button colours.
    for (auto* buttons : {static_cast<juce::LookAndFeel*>(&panel.lafFlatButton),
                          static_cast<juce::LookAndFeel*>(&panel.lafSynthPanelFlatButton),
                          static_cast<juce::LookAndFeel*>(&panel.lafFlatOnOffButton)})
        expectColours(*buttons, {{juce::TextButton::buttonColourId, 0xff121212},
                                 {juce::TextButton::buttonOnColourId, 0xffdfdfdf},
                                 {juce::TextButton::textColourOffId, 0xff999999},
                                 {juce::TextButton::textColourOnId, 0xff121212}});

    expectColours(panel.lafKnob1, {{juce::Slider::rotarySliderOutlineColourId, 0xff323232},
                                   {juce::Slider::rotarySliderFillColourId, 0xff51a7f9},
                                   {juce::Slider::textBoxTextColourId, 0xff121212},
                                   {juce::Slider::textBoxBackgroundColourId, 0xffafafaf},
                                   {juce::Slider::textBoxOutlineColourId, 0xff303030},
                                   {juce::Slider::textBoxHighlightColourId, 0xffeeeeee}});

    expectColours(panel.lafFlatComboBox, {{juce::ComboBox::backgroundColourId, 0xff121212},
                                          {juce::ComboBox::buttonColourId, 0x002e2e2e},
                                          {juce::ComboBox::arrowColourId, 0xffdedede},
                                          {juce::ComboBox::outlineColourId, 0xff2e2e2e},
                                          {juce::ComboBox::textColourId, 0xffdedede},
                                          {juce::PopupMenu::backgroundColourId, 0xfdf3f2f3},
                                          {juce::PopupMenu::textColourId, 0xff080808},
                                          {juce::PopupMenu::highlightedBackgroundColourId, 0xff4d4d4c},
                                          {juce::PopupMenu::highlightedTextColourId, 0xfff3f2f3},
                                          {juce::PopupMenu::headerTextColourId, 0xff272527}});

    // The base sets nothing on itself.
    EXPECT_EQ(panel.getName(), "");
    // Empty bounds show the base is given no size of its own.
    EXPECT_TRUE(panel.getBounds().isEmpty());
}
