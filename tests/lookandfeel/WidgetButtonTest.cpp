/*
 * Tests the flat buttons and the two on/off switches by drawing real TextButtons through the
 * widgettest helpers and checking the recorded entries. The checks cover the fill order and
 * rectangles of the background, and the font, area, justification and colour each label is fitted
 * with. They also cover arrow paths drawn in place of text and the knob rectangles. A few tests
 * render pixels and keep a picture as well. The expected numbers in the cases follow from the
 * formulas in their comments, worked out for the sizes used.
 */
#include "WidgetTestSupport.h"

#include "lookandfeel/TarvikCLAF_FlatButton.h"
#include "lookandfeel/Tarvik_CLAF_FlatMenuButton.h"
#include "lookandfeel/Tarvik_CLAF_FlatOnOffButton.h"
#include "lookandfeel/Tarvik_CLAF_OnOffSwitch.h"
#include "lookandfeel/Tarvik_CLAF_SynthPanelFlatButton.h"
#include "lookandfeel/Tarvik_VeloOnOffSwitch.h"

#include <gtest/gtest.h>

using widgettest::filledWith;
using widgettest::near;
using Kind = RecordingGraphicsContext::Kind;

namespace
{
// The colours the panels set on the three flat buttons.
constexpr juce::uint32 buttonColour = 0xff121212;
constexpr juce::uint32 buttonOnColour = 0xffdfdfdf;
constexpr juce::uint32 textOffColour = 0xff999999;
constexpr juce::uint32 textOnColour = 0xff121212;

// All three flat-button look-and-feels get the same four colours, so one set of expected colours
// below holds for each of them.
void setPanelColours(juce::LookAndFeel& lf)
{
    lf.setColour(juce::TextButton::buttonColourId, juce::Colour(buttonColour));
    lf.setColour(juce::TextButton::buttonOnColourId, juce::Colour(buttonOnColour));
    lf.setColour(juce::TextButton::textColourOffId, juce::Colour(textOffColour));
    lf.setColour(juce::TextButton::textColourOnId, juce::Colour(textOnColour));
}

using Button = widgettest::StyledButton<juce::TextButton>;

// The four strips of a one-pixel outline of (0, 0, w, h), as the framework draws it.
std::vector<juce::Rectangle<float>> outline(float w, float h)
{
    // The strips are ordered top, bottom, left, right. The side strips are h - 2 tall, so the
    // corner pixels are not counted twice. For 30 x 20 they are (0, 0, 30, 1), (0, 19, 30, 1), (0,
    // 1, 1, 18) and (29, 1, 1, 18).
    return {{0.0f, 0.0f, w, 1.0f},
            {0.0f, h - 1.0f, w, 1.0f},
            {0.0f, 1.0f, 1.0f, h - 2.0f},
            {w - 1.0f, 1.0f, 1.0f, h - 2.0f}};
}

// Each test gets three new look-and-feels with the panel colours already set, so a colour change
// in one test cannot reach another.
class FlatButtons : public ::testing::Test
{
protected:
    FlatButtons()
    {
        setPanelColours(synthPanel);
        setPanelColours(flat);
        setPanelColours(onOff);
    }

    Tarvik_CLAF_SynthPanelFlatButton synthPanel;
    TarvikCLAF_FlatButton flat;
    Tarvik_CLAF_FlatOnOffButton onOff;
};
} // namespace

TEST_F(FlatButtons, InnerFieldInsetAndOutline)
{
    struct Case
    {
        juce::LookAndFeel* lf;
        int w, h;
        bool on;
        int inset;
    };
    // Inset is the margin of the inner field: 2 at 30 x 20 and 6 at 100 x 40 on the two plain flat
    // buttons, and 9 at 100 x 40 and 2 at 20 x 20 on the on/off button. At 3 x 3 with inset 2 the
    // size would be 3 - 4 = -1, so the jmax below expects a field of no size at (2, 2).
    const Case cases[] = {
        {&synthPanel, 30, 20, false, 2}, {&flat, 30, 20, true, 2},   {&synthPanel, 100, 40, true, 6},
        {&flat, 100, 40, false, 6},      {&onOff, 100, 40, true, 9}, {&onOff, 20, 20, false, 2},
        {&onOff, 3, 3, true, 2}, // an inner field of no size
    };

    for (const auto& c : cases)
    {
        Button b(*c.lf, "Sync", "Sync", c.w, c.h, c.on);
        RecordingGraphicsContext context(b.button.getLocalBounds());
        juce::Graphics g(context);
        // Red is passed as the colour argument, yet no red appears among the expected fills, so
        // the drawn colours come from the look-and-feel and not from this argument.
        c.lf->drawButtonBackground(g, b.button, juce::Colours::red, true, true);

        const auto& drawn = widgettest::drawn(context);
        // Six fills are expected in a fixed order: the whole dark field, the inner field in the on
        // or off colour, then the four outline strips. A wrong count fails here before the indices
        // below are used.
        ASSERT_EQ(drawn.size(), 6u);
        EXPECT_EQ(drawn[0].bounds, b.button.getLocalBounds().toFloat()); // the dark field
        EXPECT_EQ(drawn[0].colour(), juce::Colour(0xff121212));
        const auto m = (float)c.inset;
        const auto field = juce::Rectangle<float>(m, m, juce::jmax(0.0f, (float)c.w - 2.0f * m),
                                                  juce::jmax(0.0f, (float)c.h - 2.0f * m));
        EXPECT_EQ(drawn[1].bounds, field) << c.w;
        EXPECT_EQ(drawn[1].colour(), juce::Colour(c.on ? buttonOnColour : buttonColour));
        const auto strips = outline((float)c.w, (float)c.h);
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(drawn[2 + i].bounds, strips[i]);
            // The outline colour depends on the toggle state; when off it is the panel's button
            // colour.
            EXPECT_EQ(drawn[2 + i].colour(), c.on ? juce::Colour(0xb3121212) : juce::Colour(buttonColour));
        }
    }
}

TEST_F(FlatButtons, TextFontColourAndPlace)
{
    struct Case
    {
        juce::LookAndFeel* lf;
        const char* text;
        bool on;
        const char* shown;
        const char* font;
        float fontHeight; // H = 40
    };
    // The font heights are fractions of H = 40: 26, 24 and 19.2 are 0.65, 0.6 and 0.48 of it. The
    // on/off button shows ON or OFF whatever its text, even an empty one.
    const Case cases[] = {
        {&synthPanel, "Sync", false, "Sync", "Robot Medium", 26.0f},
        {&synthPanel, "Sync", true, "Sync", "Robot Medium", 26.0f},
        {&flat, "LFO", false, "LFO", "Robot Bold", 19.2f},
        {&flat, "LFO", true, "LFO", "Robot Bold", 19.2f},
        {&onOff, "Limiter", true, "ON", "Robot Medium", 24.0f},
        {&onOff, "", false, "OFF", "Robot Medium", 24.0f},
    };

    for (const auto& c : cases)
    {
        for (const bool enabled : {true, false})
        {
            Button b(*c.lf, "x", c.text, 100, 40, c.on);
            b.button.setEnabled(enabled);
            // The fitted area (12, 4, 76, 32) is 100 x 40 less a 12-pixel indent on each side and
            // 4 pixels above and below. The text colour must be the same whether the button is
            // enabled or not.
            const auto context = widgettest::record(b.button);
            // yIndent 4; indents min(round(0.6 x font height), 2 + 20 / 2) = 12.
            const auto colour =
                widgettest::findFittedText(context, juce::Font(c.font, c.fontHeight, juce::Font::bold),
                                           c.shown, {12, 4, 76, 32}, juce::Justification::centred, 1, 0.5f);
            ASSERT_TRUE(colour.has_value()) << c.shown;
            EXPECT_EQ(*colour, juce::Colour(c.on ? textOnColour : textOffColour))
                << "not dimmed when disabled";
        }
    }
}

TEST_F(FlatButtons, ConnectedEdgesNarrowTheIndents)
{
    // 100 x 40, corner size 20: an edge connected to a neighbour is indented by 2 + 20 / 4.
    Button b(synthPanel, "x", "Saw", 100, 40);
    // With the left edge connected, the left indent drops to 2 + 20 / 4 = 7 and the width becomes
    // 100 - 7 - 12 = 81. With both edges connected it is 100 - 7 - 7 = 86.
    b.button.setConnectedEdges(juce::Button::ConnectedOnLeft);
    const juce::Font font("Robot Medium", 26.0f, juce::Font::bold);
    EXPECT_TRUE(widgettest::findFittedText(widgettest::record(b.button), font, "Saw", {7, 4, 81, 32},
                                           juce::Justification::centred, 1, 0.5f));
    b.button.setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    EXPECT_TRUE(widgettest::findFittedText(widgettest::record(b.button), font, "Saw", {7, 4, 86, 32},
                                           juce::Justification::centred, 1, 0.5f));
}

TEST_F(FlatButtons, ArrowNamesDrawArrowsInsteadOfText)
{
    struct Case
    {
        const char* name;
        juce::Line<float> line; // for 40 x 20
    };
    // The left and right arrows run along the middle row, 4 pixels in from each end. The up and
    // down arrows run along the centre column, 2 pixels in from the top and bottom.
    const Case cases[] = {
        {"arrow_left", {36.0f, 10.0f, 4.0f, 10.0f}},
        {"arrow_right", {4.0f, 10.0f, 36.0f, 10.0f}},
        {"arrow_up", {20.0f, 18.0f, 20.0f, 2.0f}},
        {"arrow_down", {20.0f, 2.0f, 20.0f, 18.0f}},
    };

    for (juce::LookAndFeel* lf : {(juce::LookAndFeel*)&synthPanel, (juce::LookAndFeel*)&flat})
    {
        for (const auto& c : cases)
        {
            Button b(*lf, c.name, "Next", 40, 20);
            const auto context = widgettest::record(b.button);
            EXPECT_TRUE(widgettest::drawnOf(context, Kind::glyph).empty()) << c.name;
            const auto arrows = widgettest::drawnOf(context, Kind::path);
            ASSERT_EQ(arrows.size(), 1u);
            juce::Path expected;
            // Only the bounds are compared, through near, against an arrow built with line
            // thickness 6, head width 26 and head length 20. An arrow name must also replace the
            // text entirely, so no glyph is drawn.
            expected.addArrow(c.line, 6.0f, 26.0f, 20.0f);
            EXPECT_TRUE(near(arrows[0].bounds, expected.getBounds())) << c.name;
            EXPECT_EQ(arrows[0].colour(), juce::Colour(textOffColour));
        }
    }

    // The on/off button ignores the arrow names.
    Button b(onOff, "arrow_up", "Next", 40, 20);
    // The on/off button has no arrow handling, so "arrow_up" gives glyphs and no path.
    const auto context = widgettest::record(b.button);
    EXPECT_TRUE(widgettest::drawnOf(context, Kind::path).empty());
    EXPECT_FALSE(widgettest::drawnOf(context, Kind::glyph).empty());
}

TEST_F(FlatButtons, Pixels)
{
    // At 100 x 40 the on/off button's light field starts at 9, so pixel (10, 10) is inside it
    // while (8, 8) and (4, 4) are still dark.
    Button on(onOff, "Limiter", "", 100, 40, true);
    const auto image = widgettest::render(on.button);
    widgettest::keepPicture(image, "flatonoff_on");
    EXPECT_EQ(widgettest::pixel(image, 4, 4), 0xff121212u);      // rim
    EXPECT_EQ(widgettest::pixel(image, 10, 10), buttonOnColour); // light field from 9
    EXPECT_EQ(widgettest::pixel(image, 8, 8), 0xff121212u);

    Button off(flat, "LFO", "LFO", 100, 40, false);
    const auto offImage = widgettest::render(off.button);
    widgettest::keepPicture(offImage, "flatbutton_off");
    EXPECT_EQ(widgettest::pixel(offImage, 10, 10), buttonColour);
}

TEST(FlatMenuButton, TintsAndOutline)
{
    // For each hover and press combination the background draws an optional hover tint, then an
    // optional press tint, then the four outline strips in that order. The last strip must be the
    // right-hand one of a 120 x 30 outline.
    Tarvik_CLAF_FlatMenuButton lf;
    Button b(lf, "menu", "Menu", 120, 30);

    for (const bool over : {false, true})
    {
        for (const bool down : {false, true})
        {
            RecordingGraphicsContext context(b.button.getLocalBounds());
            juce::Graphics g(context);
            lf.drawButtonBackground(g, b.button, juce::Colours::red, over, down);
            std::vector<juce::uint32> expected;
            if (over)
                expected.push_back(0x3f1077bc);
            if (down)
                expected.push_back(0x33ffffff);
            for (int i = 0; i < 4; ++i)
                expected.push_back(0xafffffff);
            ASSERT_EQ(widgettest::drawn(context).size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(widgettest::drawn(context)[i].colour().getARGB(), expected[i]) << over << down << i;
            EXPECT_EQ(widgettest::drawn(context).back().bounds, outline(120.0f, 30.0f).back());
        }
    }
}

TEST(FlatMenuButton, TextFontsAndRows)
{
    Tarvik_CLAF_FlatMenuButton lf;
    struct Case
    {
        const char* id;
        const char* text;
        juce::Font font;
        juce::Rectangle<int> area; // 120 x 30: yIndent 4, indents 9, height 30 - round(10.4)
    };
    // The heights are fractions of the 30-pixel height: 19.5, 24 and 28.5 are 0.65, 0.8 and 0.95
    // of it. The ID "preset_select" only enlarges the Robot Bold label. The Arrows-font labels "Q"
    // and "R" sit 4 pixels lower, at y = 8, whatever the ID.
    const Case cases[] = {
        {"", "Menu", juce::Font("Robot Bold", 19.5f, juce::Font::bold), {9, 4, 102, 20}},
        {"preset_select", "Init", juce::Font("Robot Bold", 24.0f, juce::Font::bold), {9, 4, 102, 20}},
        {"", "Q", juce::Font("Arrows", 28.5f, juce::Font::bold), {9, 8, 102, 20}},
        {"preset_select", "R", juce::Font("Arrows", 28.5f, juce::Font::bold), {9, 8, 102, 20}},
    };
    for (const auto& c : cases)
    {
        Button b(lf, "x", c.text, 120, 30);
        b.button.setComponentID(c.id);
        const auto context = widgettest::record(b.button);
        const auto colour = widgettest::findFittedText(context, c.font, c.text, c.area,
                                                       juce::Justification::centred, 1, 0.5f);
        ASSERT_TRUE(colour.has_value()) << c.text;
        EXPECT_EQ(*colour, juce::Colour(0xffdddddd));
    }
}

namespace
{
// The switches get no panel colours; their colours come from the look-and-feel alone, as the
// colour test further down checks.
class Switches : public ::testing::Test
{
protected:
    Tarvik_CLAF_OnOffSwitch onOff;
    Tarvik_VeloOnOffSwitch velo;
};

// Exactly one fill in the knob colour is expected. On any other count the failure is recorded and
// an empty rectangle is returned, so the caller's comparison fails too instead of reading an empty
// list.
juce::Rectangle<float> knobOf(const RecordingGraphicsContext& context)
{
    const auto knob = filledWith(context, juce::Colour(0xffdcdcdc));
    EXPECT_EQ(knob.size(), 1u);
    return knob.empty() ? juce::Rectangle<float>() : knob.front().bounds;
}
} // namespace

TEST_F(Switches, KnobPositions)
{
    struct Case
    {
        bool veloSwitch;
        int w, h;
        bool on;
        juce::Rectangle<float> knob;
    };
    // Worked for 101 x 41: s = trunc(31.31) = 31, x = trunc(64.135) = 64, and y = 20.5 - 15.5 = 5.
    const Case cases[] = {
        // 60 x 24: s = trunc(0.31 W) = 18 at y = 12 - 9; x = trunc(0.635 W) or trunc(0.103 W).
        {false, 60, 24, true, {38.0f, 3.0f, 18.0f, 18.0f}},
        {false, 60, 24, false, {6.0f, 3.0f, 18.0f, 18.0f}},
        {false, 101, 41, true, {64.0f, 5.0f, 31.0f, 31.0f}},
        // 80 x 60: body (12, 27, 56, 30); s = trunc(0.31 x 56) = 17 at y = 15 + 27 - 8;
        // x = trunc(0.836 x 56) or trunc(0.28 x 56), from the button's left edge.
        {true, 80, 60, true, {46.0f, 34.0f, 17.0f, 17.0f}},
        {true, 80, 60, false, {15.0f, 34.0f, 17.0f, 17.0f}},
    };

    for (const auto& c : cases)
    {
        juce::LookAndFeel& lf = c.veloSwitch ? (juce::LookAndFeel&)velo : (juce::LookAndFeel&)onOff;
        Button b(lf, "Env", "Env", c.w, c.h, c.on);
        const auto context = widgettest::record(b.button);
        EXPECT_EQ(knobOf(context), c.knob) << c.w << " " << c.on;
    }
}

TEST_F(Switches, OnOffSwitchBodyAndTexts)
{
    for (const bool on : {true, false})
    {
        Button b(onOff, "Env", "whatever", 60, 24, on);
        const auto context = widgettest::record(b.button);
        EXPECT_EQ(filledWith(context, juce::Colour(0xff222222)).front().bounds,
                  juce::Rectangle<float>(0.0f, 0.0f, 60.0f, 24.0f));
        // Text area (9, 2, 42, 20), font trunc(0.69 x 20) = 13.
        const juce::Font font("Robot Medium", 13.0f, juce::Font::bold);
        const auto colour = widgettest::findFittedText(
            context, font, on ? "ON" : "OFF", {9, 2, 42, 20},
            on ? juce::Justification::centredLeft : juce::Justification::centredRight, 1, 0.5f);
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(*colour, juce::Colour(0xffeeeeee));

        // In the rendered image the knob covers (47, 12) when on and (15, 12) when off. The
        // opposite side at the top row, y = 3, stays the body colour.
        const auto image = widgettest::render(b.button);
        widgettest::keepPicture(image, on ? "onoffswitch_on" : "onoffswitch_off");
        EXPECT_EQ(widgettest::pixel(image, on ? 47 : 15, 12), 0xffdcdcdcu);
        EXPECT_EQ(widgettest::pixel(image, on ? 15 : 47, 3), 0xff222222u);
    }
}

TEST_F(Switches, VeloSwitchCaptionAndTexts)
{
    struct Case
    {
        const char* name;
        bool on;
        const char* shown;
    };
    const Case cases[] = {
        {"Sub", true, "SQU"}, {"Sub", false, "TRI"}, {"Vel", true, "ON"}, {"Vel", false, "OFF"}};

    for (const auto& c : cases)
    {
        // The velo switch ignores the button text. The button's name becomes the caption, and for
        // "Sub" the state text is SQU or TRI instead of ON or OFF.
        Button b(velo, c.name, "ignored", 80, 60, c.on);
        const auto context = widgettest::record(b.button);

        const auto body = filledWith(context, juce::Colour(0xff191919));
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0].bounds, juce::Rectangle<float>(12.0f, 27.0f, 56.0f, 30.0f));

        // Caption: height 60 - 30, font trunc(0.8 x 30).
        const auto caption =
            widgettest::findFittedText(context, juce::Font("Robot Medium", 24.0f, juce::Font::bold), c.name,
                                       {0, 0, 80, 30}, juce::Justification::centredTop, 1, 0.5f);
        ASSERT_TRUE(caption.has_value()) << c.name;
        EXPECT_EQ(*caption, juce::Colour(0xff121212));

        // State text: area (17, 27, 46, 30), font trunc(0.7 x 30).
        const auto text = widgettest::findFittedText(
            context, juce::Font("Robot Medium", 21.0f, juce::Font::bold), c.shown, {17, 27, 46, 30},
            c.on ? juce::Justification::centredLeft : juce::Justification::centredRight, 1, 0.5f);
        ASSERT_TRUE(text.has_value()) << c.shown;
        EXPECT_EQ(*text, juce::Colour(0xffeeeeee));

        if (juce::String(c.name) == "Sub")
            widgettest::keepPicture(widgettest::render(b.button),
                                    c.on ? "veloswitch_sub_on" : "veloswitch_sub_off");
    }
}

TEST_F(Switches, TextPassDrawsNothingAndColourIdsChangeNothing)
{
    for (juce::LookAndFeel* lf : {(juce::LookAndFeel*)&onOff, (juce::LookAndFeel*)&velo})
    {
        Button b(*lf, "Env", "Env", 80, 60, true);
        RecordingGraphicsContext context(b.button.getLocalBounds());
        juce::Graphics g(context);
        // These switches draw everything in the background pass, so calling drawButtonText
        // directly must log nothing.
        lf->drawButtonText(g, b.button, true, true);
        EXPECT_TRUE(widgettest::drawn(context).empty());

        const auto plain = widgettest::render(b.button);
        // Setting every toggle and text-button colour on the button itself must leave each pixel
        // as it was, so those colours are fixed in the look-and-feel.
        b.button.setColour(juce::ToggleButton::textColourId, juce::Colours::red);
        b.button.setColour(juce::TextButton::buttonColourId, juce::Colours::green);
        b.button.setColour(juce::TextButton::buttonOnColourId, juce::Colours::blue);
        b.button.setColour(juce::TextButton::textColourOffId, juce::Colours::yellow);
        b.button.setColour(juce::TextButton::textColourOnId, juce::Colours::orange);
        const auto coloured = widgettest::render(b.button);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(widgettest::pixel(plain, x, y), widgettest::pixel(coloured, x, y)) << x << "," << y;
    }
}

TEST_F(Switches, FontForFittingIsAtMost15)
{
    for (juce::LookAndFeel* lf : {(juce::LookAndFeel*)&onOff, (juce::LookAndFeel*)&velo})
    {
        Button b(*lf, "Env", "Envelope", 80, 60);
        // A height of 10 gives 6, so below the cap the font is 0.6 of the given height; 25 and 400
        // both give 15. The width to fit is the width of "Envelope" at 15 plus the 40 passed in.
        EXPECT_FLOAT_EQ(lf->getTextButtonFont(b.button, 10).getHeight(), 6.0f);
        EXPECT_FLOAT_EQ(lf->getTextButtonFont(b.button, 25).getHeight(), 15.0f);
        EXPECT_FLOAT_EQ(lf->getTextButtonFont(b.button, 400).getHeight(), 15.0f);
        EXPECT_EQ(lf->getTextButtonWidthToFitText(b.button, 40),
                  juce::Font(15.0f).getStringWidth("Envelope") + 40);
    }
}

TEST_F(Switches, TinySwitchesDrawWithoutShadowTrouble)
{
    // Sizes go down to one pixel, where trunc(0.31 x 1) makes the knob size zero. Both switches
    // must still log some drawing there.
    for (const int size : {1, 2, 5, 6, 12})
    {
        Button b(velo, "Sub", "Sub", size, size, true);
        const auto context = widgettest::record(b.button);
        EXPECT_FALSE(widgettest::drawn(context).empty());
        Button s(onOff, "Env", "Env", size, size, false);
        EXPECT_FALSE(widgettest::drawn(widgettest::record(s.button)).empty());
    }
}
