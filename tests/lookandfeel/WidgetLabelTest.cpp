/*
 * Checks how the label and control-slider look-and-feels draw. Each test gives a component a
 * look-and-feel and records or renders its painting. It then compares colours, bounds, glyph runs
 * and pixels with the values each look-and-feel is expected to produce. The Label helper owns a
 * non-editable, centred juce::Label and sets its look-and-feel. Its destructor clears that
 * look-and-feel, so the label stops pointing at the look-and-feel object, which is declared
 * earlier in each test and destroyed after it.
 */
#include "WidgetTestSupport.h"

#include "lookandfeel/Quorbel_CLAF_CtrlSlider.h"
#include "lookandfeel/Tarvik_CLAF_PanelLabel.h"
#include "lookandfeel/Tarvik_CLAF_PanelParamLabel.h"
#include "lookandfeel/VornCLAF_PresetNameLabel.h"

#include <gtest/gtest.h>

using widgettest::filledWith;
using Kind = RecordingGraphicsContext::Kind;

namespace
{
struct Label
{
    // The label is sized here because the tests record its painting at exactly w by h.
    Label(juce::LookAndFeel& lf, const juce::String& text, int w, int h)
    {
        label.setText(text, juce::dontSendNotification);
        label.setJustificationType(juce::Justification::centred);
        label.setEditable(false, false, false);
        label.setSize(w, h);
        label.setLookAndFeel(&lf);
    }
    // Clearing the look-and-feel first means the label never refers to the look-and-feel object
    // after that object is gone.
    ~Label() { label.setLookAndFeel(nullptr); }

    juce::Label label;
};
} // namespace

TEST(PanelLabel, DarkStripWithLightTextAboveTheBottomRow)
{
    Tarvik_CLAF_PanelLabel lf;
    Label l(lf, "DELAY", 200, 40);
    const auto context = widgettest::record(l.label);

    ASSERT_FALSE(widgettest::drawn(context).empty());
    // The first recorded fill covers the whole 200 by 40 label, so the dark strip is the
    // background.
    EXPECT_EQ(widgettest::drawn(context).front().bounds, juce::Rectangle<float>(0.0f, 0.0f, 200.0f, 40.0f));
    EXPECT_EQ(widgettest::drawn(context).front().colour(), juce::Colour(0xff393939));

    // Text area 40 - trunc(1.2) = 39 high, font 0.7 x 40.
    const juce::Font font("Robot Bold", 28.0f, juce::Font::bold);
    // The text must match the framework's own fitted-text layout for this font and area, glyph by
    // glyph. The returned value is the colour of the run it found.
    const auto colour = widgettest::findFittedText(context, font, "DELAY", {0, 0, 200, 39},
                                                   juce::Justification::centred, 1, 0.5f);
    ASSERT_TRUE(colour.has_value());
    EXPECT_EQ(*colour, juce::Colour(0xffdddddd));
    // The same text laid out in the full 40-high area must not be found. This shows the bottom row
    // is taken out of the text area, not just left unpainted.
    EXPECT_FALSE(widgettest::findFittedText(context, font, "DELAY", {0, 0, 200, 40},
                                            juce::Justification::centred, 1, 0.5f));

    // The label's own justification is used.
    l.label.setJustificationType(juce::Justification::left);
    // A fresh recording is made after the justification changes, because a recording holds only
    // the painting done when it was taken.
    EXPECT_TRUE(widgettest::findFittedText(widgettest::record(l.label), font, "DELAY", {0, 0, 200, 39},
                                           juce::Justification::left, 1, 0.5f));

    const auto image = widgettest::render(l.label);
    widgettest::keepPicture(image, "panellabel");
    // Every seventh pixel of row 39, the row the text area leaves out, still has the strip colour.
    for (int x = 0; x < 200; x += 7)
        EXPECT_EQ(widgettest::pixel(image, x, 39), 0xff393939u) << x;
}

TEST(PanelParamLabel, BlackTextWithoutBackgroundWhateverTheTextColour)
{
    Tarvik_CLAF_PanelParamLabel lf;
    Label l(lf, "Rate", 100, 20);
    l.label.setColour(juce::Label::textColourId, juce::Colours::red);
    l.label.setColour(juce::Label::backgroundColourId, juce::Colours::green);
    const auto context = widgettest::record(l.label);

    // The background colour set on the label is ignored, because neither a rectangle nor a path is
    // filled.
    EXPECT_TRUE(widgettest::drawnOf(context, Kind::rectangle).empty());
    EXPECT_TRUE(widgettest::drawnOf(context, Kind::path).empty());
    // Area 20 - trunc(0.6) = 20 high, font 0.95 x 20.
    const auto colour =
        widgettest::findFittedText(context, juce::Font("Robot Medium", 19.0f, juce::Font::bold), "Rate",
                                   {0, 0, 100, 20}, juce::Justification::centred, 1, 0.5f);
    ASSERT_TRUE(colour.has_value());
    // The text is black even though the label's text colour is red.
    EXPECT_EQ(*colour, juce::Colour(0xff000000));

    const auto image = widgettest::render(l.label);
    EXPECT_EQ(widgettest::pixel(image, 1, 1), 0xffe5e5e5u); // the panel shows through
}

TEST(PresetNameLabel, CentredInsideTheBorderInTheTextColour)
{
    VornCLAF_PresetNameLabel lf;
    Label l(lf, "Init Bass", 200, 30);
    // A 5-pixel border on a 200 by 30 label leaves 200 - 10 = 190 by 30 - 10 = 20 for the text, at
    // (5, 5).
    l.label.setBorderSize(juce::BorderSize<int>(5));
    l.label.setColour(juce::Label::textColourId, juce::Colour(0xffabcdef));
    const auto context = widgettest::record(l.label);

    EXPECT_TRUE(widgettest::drawnOf(context, Kind::rectangle).empty());
    const auto colour =
        widgettest::findFittedText(context, juce::Font("Robot Bold", 23.4f, juce::Font::bold), "Init Bass",
                                   {5, 5, 190, 20}, juce::Justification::centred, 1, 0.5f);
    ASSERT_TRUE(colour.has_value());
    EXPECT_EQ(*colour, juce::Colour(0xffabcdef));

    // Without a colour on the label, the look-and-feel's.
    l.label.removeColour(juce::Label::textColourId);
    // Once the label's own colour is removed, the colour set on the look-and-feel object is used
    // instead.
    lf.setColour(juce::Label::textColourId, juce::Colour(0xff123456));
    EXPECT_EQ(widgettest::findFittedText(widgettest::record(l.label),
                                         juce::Font("Robot Bold", 23.4f, juce::Font::bold), "Init Bass",
                                         {5, 5, 190, 20}, juce::Justification::centred, 1, 0.5f),
              juce::Colour(0xff123456));
}

// getLabelFont on each look-and-feel returns the font set on the label, in typeface, style and
// height.
TEST(LabelFonts, AreTheLabelsOwn)
{
    Tarvik_CLAF_PanelLabel title;
    Tarvik_CLAF_PanelParamLabel caption;
    VornCLAF_PresetNameLabel presetName;
    juce::Label label;
    label.setFont(juce::Font("Something", 13.0f, juce::Font::italic));
    for (juce::LookAndFeel* lf :
         {(juce::LookAndFeel*)&title, (juce::LookAndFeel*)&caption, (juce::LookAndFeel*)&presetName})
        EXPECT_TRUE(widgettest::sameFont(lf->getLabelFont(label), label.getFont()));
}

// The slider covers two buttons but draws nothing. The row's pixels therefore stay the same, while
// the slider still receives the clicks.
TEST(CtrlSlider, InvisibleOverButtonsAndTakesTheClicks)
{
    Quorbel_CLAF_CtrlSlider lf;
    juce::Component row;
    row.setSize(120, 30);
    row.setVisible(true);
    juce::TextButton left("LP"), right("HP");
    left.setButtonText("LP");
    right.setButtonText("HP");
    left.setToggleState(true, juce::dontSendNotification);
    for (auto* b : {&left, &right})
    {
        // With the buttons not taking mouse clicks, hit-testing anywhere in the row finds the
        // slider, as checked below.
        b->setInterceptsMouseClicks(false, false);
        row.addAndMakeVisible(*b);
    }
    left.setBounds(0, 0, 60, 30);
    right.setBounds(60, 0, 60, 30);
    const auto withoutSlider = widgettest::render(row);

    juce::Slider slider("ctrl");
    slider.setSliderStyle(juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 20, 20);
    slider.setRange(0.0, 1.0);
    slider.setLookAndFeel(&lf);
    row.addAndMakeVisible(slider);
    slider.setBounds(row.getLocalBounds());

    // The look-and-feel records no drawing for the slider, and then the whole 120 by 30 image is
    // compared pixel by pixel with the one taken before the slider was added.
    EXPECT_TRUE(widgettest::drawn(widgettest::record(slider)).empty());
    const auto withSlider = widgettest::render(row);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(widgettest::pixel(withSlider, x, y), widgettest::pixel(withoutSlider, x, y))
                << x << "," << y;

    // These three points cover the left button, the edge between the two buttons, and the far
    // corner of the right button.
    for (const auto& p : {juce::Point<int>(1, 1), juce::Point<int>(59, 15), juce::Point<int>(118, 28)})
        EXPECT_EQ(row.getComponentAt(p), &slider);

    // A click on the row moves the value to the point clicked.
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    // The press is at x = 90 of the 120-wide slider, which is three quarters along the track, so
    // the value should land in the upper half of the 0 to 1 range.
    const juce::MouseEvent down(mouse, {90.0f, 15.0f}, {}, juce::MouseInputSource::defaultPressure, 0.0f,
                                0.0f, 0.0f, 0.0f, &slider, &slider, juce::Time::getCurrentTime(),
                                {90.0f, 15.0f}, juce::Time::getCurrentTime(), 1, false);
    slider.mouseDown(down);
    EXPECT_GT(slider.getValue(), 0.5);

    // The slider is detached from lf so it does not keep a pointer to it after this point.
    slider.setLookAndFeel(nullptr);
}
