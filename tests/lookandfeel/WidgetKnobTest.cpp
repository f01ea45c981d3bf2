/*
 * Checks the three rotary knob look-and-feels by calling drawRotarySlider into a recording context
 * and by rendering whole sliders into images. A Knob helper sets up a rotary slider over 0 to 1 at
 * value 0.5, with a name and an optional text suffix. The KnobClasses fixture gives each test its
 * own look-and-feel instances, setting the caption colour on the main and bipolar ones. Tests
 * derive the expected discs, pointer, caption box and labels from the draw height and ring width,
 * and check that geometry is cached per width. They also check captions chosen by the slider name
 * and the "circle2" suffix, and test the filter-type text function and the shadow member directly.
 */
#include "WidgetTestSupport.h"

#include "lookandfeel/Knob1Painting.h"
#include "lookandfeel/Tarvik_CLAF_FlatKnob.h"
#include "lookandfeel/Tarvik_CLAF_Knob1.h"
#include "lookandfeel/Tarvik_CLAF_Knob1_Bipolar.h"

#include <gtest/gtest.h>

using widgettest::filledWith;
using widgettest::near;
using Kind = RecordingGraphicsContext::Kind;

namespace
{
// Each shape is picked out of the recording by its fill colour, so these constants name the colour
// each part is expected in.
constexpr juce::uint32 scaleColour = 0xff171717;
constexpr juce::uint32 outerDiscColour = 0xff070707;
constexpr juce::uint32 capColour = 0xff2a2a2a;
constexpr juce::uint32 blueColour = 0xff1077bc;
constexpr juce::uint32 captionBoxColour = 0xfffafafa;
constexpr juce::uint32 captionTextColour = 0xff121212; // what the panels set on the main knob

// Owns a slider set up as a rotary knob with no text box, range 0 to 1 and value 0.5, sized w × h
// and drawn by lf; lf must outlive the Knob.
struct Knob
{
    Knob(juce::LookAndFeel& lf, const juce::String& name, int w, int h, const juce::String& suffix = {})
    {
        slider.setName(name);
        slider.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 80, 20);
        slider.setRange(0.0, 1.0);
        slider.setValue(0.5, juce::dontSendNotification);
        slider.setTextValueSuffix(suffix);
        slider.setSize(w, h);
        slider.setLookAndFeel(&lf);
    }
    // Clearing the look-and-feel before the slider member is destroyed leaves the slider with no
    // pointer to lf.
    ~Knob() { slider.setLookAndFeel(nullptr); }

    // Draws with the given area arguments, which may differ from the slider's size.
    RecordingGraphicsContext draw(juce::LookAndFeel& lf, int x, int y, int width, int height,
                                  float position = 0.5f)
    {
        // The 400-square context leaves room for draws placed away from the origin, such as the
        // one at (7, 9).
        RecordingGraphicsContext context({0, 0, 400, 400});
        {
            juce::Graphics g(context);
            // Start and end angles come from the slider's own rotary parameters, so only the area
            // and position vary between calls.
            const auto rotary = slider.getRotaryParameters();
            lf.drawRotarySlider(g, x, y, width, height, position, rotary.startAngleRadians,
                                rotary.endAngleRadians, slider);
        }
        return context;
    }

    juce::Slider slider;
};

// A square of the given side centred on (cx, cy), the shape every disc is compared against.
juce::Rectangle<float> square(float cx, float cy, float side)
{
    return juce::Rectangle<float>(side, side).withCentre({cx, cy});
}

juce::Rectangle<float> onlyBounds(const RecordingGraphicsContext& context, juce::uint32 colour)
{
    // Also expects exactly one fill in that colour; when there is none it returns an empty
    // rectangle, so the caller's comparison fails instead of reading an element that is not there.
    const auto drawn = filledWith(context, juce::Colour(colour));
    EXPECT_EQ(drawn.size(), 1u) << std::hex << colour;
    return drawn.empty() ? juce::Rectangle<float>() : drawn.front().bounds;
}

// gtest builds a new fixture for each TEST_F, so whatever state a look-and-feel instance keeps
// never carries over from one test to the next.
class KnobClasses : public ::testing::Test
{
protected:
    KnobClasses()
    {
        main.setColour(juce::Slider::textBoxTextColourId, juce::Colour(captionTextColour));
        bipolar.setColour(juce::Slider::textBoxTextColourId, juce::Colour(captionTextColour));
    }

    Tarvik_CLAF_Knob1 main;
    Tarvik_CLAF_Knob1_Bipolar bipolar;
    Tarvik_CLAF_FlatKnob flat;
};
} // namespace

// A knob 100 x 120: radius 44.4 about (50, 48); the discs follow from the ring's width of 88.8.
TEST_F(KnobClasses, MainKnobShapesFollowTheHeightAndTheRingWidth)
{
    Knob knob(main, "Reso", 100, 120);
    const auto context = knob.draw(main, 0, 0, 100, 120);

    const auto ring = onlyBounds(context, scaleColour);
    // The ring is centred at x 50, since (100 − 88.8) / 2 = 5.6, and its top is 48 − 44.4 = 3.6;
    // its height is not checked.
    EXPECT_TRUE(near(ring, {5.6f, 3.6f, 88.8f, ring.getHeight()}, 0.02f)) << ring.toString();

    // Worked: outer disc 88.8 × 0.84 = 74.592, inner 71.608, centre disc 61.58 and blue centre
    // 56.04.
    const auto outerSide = 88.8f * 0.84f;
    const auto innerSide = outerSide * 0.96f;
    EXPECT_TRUE(near(onlyBounds(context, outerDiscColour), square(50.0f, 48.0f, outerSide), 0.02f));

    // The cap's base fill covers the inner disc; then the centre disc and the blue centre.
    const auto caps = filledWith(context, juce::Colour(capColour));
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_TRUE(near(caps[0].bounds, square(50.0f, 48.0f, innerSide), 0.02f));
    const auto centreSide = innerSide * 0.86f;
    EXPECT_TRUE(near(caps[1].bounds, square(50.0f, 48.0f, centreSide), 0.02f));
    EXPECT_TRUE(near(onlyBounds(context, blueColour), square(50.0f, 48.0f, centreSide * 0.91f), 0.02f));

    // The cap gradient: lit at half the cap's size, not at the cap's centre.
    const auto paths = widgettest::drawnOf(context, Kind::path);
    // The first gradient-filled path is taken as the cap; point1.x at innerSide / 2 ≈ 35.8 while
    // the cap's centre is at x 50 puts the light off-centre.
    const auto gradient =
        std::find_if(paths.begin(), paths.end(), [](const auto& d) { return d.fill.isGradient(); });
    ASSERT_NE(gradient, paths.end());
    EXPECT_TRUE(gradient->fill.gradient->isRadial);
    EXPECT_EQ(gradient->fill.gradient->getColour(0), juce::Colour(0xb34d4d4d));
    EXPECT_EQ(gradient->fill.gradient->getColour(1), juce::Colour(0xb3212121));
    EXPECT_NEAR(gradient->fill.gradient->point1.x, innerSide / 2.0f, 0.05f);
    EXPECT_NEAR(gradient->fill.gradient->point2.y, innerSide, 0.05f);

    // Pointer straight up at the middle position: from 0.8 r to 0.64 r above the centre.
    const auto pointer = onlyBounds(context, 0xe6ffffff);
    // t ≈ 9.50; the pointer runs from y 48 − 35.52 = 12.48 down by 7.10 to 19.58, centred on x 50.
    const auto t = 0.107f * 88.8f;
    EXPECT_TRUE(near(pointer, {50.0f - t / 2.0f, 48.0f - 0.8f * 44.4f, t, 0.16f * 44.4f}, 0.02f))
        << pointer.toString();

    // Caption box: inset by round(0.2 d) = 18, from round(0.799 H) = 96, round(0.2 H) = 24 high.
    EXPECT_EQ(onlyBounds(context, captionBoxColour), juce::Rectangle<float>(18.0f, 96.0f, 64.0f, 24.0f));
}

TEST_F(KnobClasses, MainKnobPixels)
{
    Knob knob(main, "Reso", 100, 120);
    // Renders the whole slider, so the pixel checks see the layered result rather than individual
    // fills.
    const auto image = widgettest::render(knob.slider);
    widgettest::keepPicture(image, "knob1_reso");

    EXPECT_EQ(widgettest::pixel(image, 50, 48), blueColour);       // centre
    EXPECT_EQ(widgettest::pixel(image, 50, 5), scaleColour);       // ring at 12 o'clock
    EXPECT_EQ(widgettest::pixel(image, 13, 48), outerDiscColour);  // outer disc at 9 o'clock
    EXPECT_EQ(widgettest::pixel(image, 19, 97), captionBoxColour); // caption box corner
    EXPECT_EQ(widgettest::pixel(image, 50, 97), captionBoxColour);
    // (19, 97) lies inside the caption box that starts at (18, 96), while x 10 lies left of it and
    // shows the render background.
    EXPECT_EQ(widgettest::pixel(image, 10, 97), 0xffe5e5e5u); // left of the box: background
    EXPECT_EQ(widgettest::pixel(image, 5, 90), 0xffe5e5e5u);  // beside the ring's opening
}

// One instance caches the geometry by the width argument alone.
TEST_F(KnobClasses, GeometryIsCachedByWidth)
{
    // Each look-and-feel instance is checked on its own: its first draw at width 100 sets the
    // geometry that later draws of that width reuse.
    for (juce::LookAndFeel* lf : {(juce::LookAndFeel*)&main, (juce::LookAndFeel*)&bipolar})
    {
        Knob first(*lf, "Reso", 100, 120);
        Knob lower(*lf, "Reso", 100, 80);
        const auto firstDrawn = first.draw(*lf, 0, 0, 100, 120);
        const auto outer = onlyBounds(firstDrawn, outerDiscColour);

        // Same width, other height and position: the first knob's centre and radius.
        const auto again = lower.draw(*lf, 7, 9, 100, 80);
        // Drawn at (7, 9) with height 80, the outer disc still matches the first draw exactly; the
        // caption box below takes top round(0.799 × 80) = 64 and height round(0.2 × 80) = 16 from
        // this call, but keeps the side inset round(0.2 × 88.8) = 18.
        EXPECT_EQ(onlyBounds(again, outerDiscColour), outer);
        // The caption box follows the lower knob's own height with the cached diameter.
        EXPECT_EQ(onlyBounds(again, captionBoxColour), juce::Rectangle<float>(18.0f, 64.0f, 64.0f, 16.0f));

        // Another width recomputes everything from that call's height.
        Knob narrow(*lf, "Reso", 90, 80);
        const auto recomputed = narrow.draw(*lf, 0, 0, 90, 80);
        // Worked for 90 × 80: radius 0.37 × 80 = 29.6, ring width 59.2 and outer disc 59.2 × 0.84
        // ≈ 49.73, centred at (45, 32); a ringWidth of 0 skips the width check for the bipolar
        // knob.
        const auto ringWidth = lf == &main ? 2.0f * 80.0f * 0.37f : 0.0f;
        const auto outerNow = onlyBounds(recomputed, outerDiscColour);
        EXPECT_FLOAT_EQ(outerNow.getCentreX(), 45.0f);
        EXPECT_FLOAT_EQ(outerNow.getCentreY(), 32.0f);
        if (ringWidth > 0.0f)
        {
            EXPECT_NEAR(outerNow.getWidth(), ringWidth * 0.84f, 0.01f);
        }
    }
}

TEST_F(KnobClasses, CaptionTextAndFontByName)
{
    struct Case
    {
        bool bipolarKnob;
        const char* name;
        const char* shown;
        float fontHeight;
    };
    // H = 120: the caption font is 0.17 H = 20.4, the larger one round(0.22 H) = 26.
    const Case cases[] = {
        {false, "LP", "LP", 26.0f},     {false, "HP", "HP", 26.0f},     {false, "sMod", "Mod", 26.0f},
        {false, "sPan", "sPan", 20.4f}, {false, "Fine", "Fine", 20.4f}, {false, "Reso", "Reso", 20.4f},
        {true, "Fine", "Fine", 26.0f},  {true, "sPan", "Pan", 26.0f},   {true, "sMod", "Mod", 26.0f},
        {true, "LP", "LP", 20.4f},      {true, "Pan", "Pan", 20.4f},
    };

    // The two knobs enlarge different names: "Fine" and "sPan" only on the bipolar knob, "LP" only
    // on the main one; the leading "s" is dropped from "sMod" on both, but from "sPan" only on the
    // bipolar knob.
    for (const auto& c : cases)
    {
        juce::LookAndFeel& lf = c.bipolarKnob ? (juce::LookAndFeel&)bipolar : (juce::LookAndFeel&)main;
        Knob knob(lf, c.name, 100, 120);
        const auto context = knob.draw(lf, 0, 0, 100, 120);
        const juce::Font font("Robot Medium", c.fontHeight, juce::Font::bold);
        const auto colour = widgettest::findFittedText(context, font, c.shown, {18, 96, 64, 24},
                                                       juce::Justification::centred, 1, 0.5f);
        ASSERT_TRUE(colour.has_value()) << c.name << (c.bipolarKnob ? " bipolar" : " main");
        // The caption uses the fixture's text colour with alpha 0xf3 in place of 0xff.
        EXPECT_EQ(*colour, juce::Colour(0xf3121212)) << c.name;
    }
}

TEST_F(KnobClasses, EndLabelsWithTheStyleTag)
{
    struct Case
    {
        const char* name;
        const char* left;
        const char* right;
        int inset;        // round(proportion x 88.8)
        float fontHeight; // H = 120
        int rowTop;
    };
    // Labels sit in a 24-high row inset equally from both sides; e.g. "Reso" with inset 18 gives
    // (18, 74, 64, 24), and most names use row top 72.
    const Case cases[] = {
        {"PW", "10%", "90%", 1, 16.8f, 72},   {"FILTER", "LP", "HP", 1, 19.2f, 72},
        {"Vco1", "SAW", "PUL", 1, 18.0f, 72}, {"Vco2", "SAW", "PUL", 1, 18.0f, 72},
        {"Sub", "SUB", "Noiz", 1, 18.0f, 72}, {"Mod", "Freq", "PW", 1, 18.0f, 72},
        {"Pan", "L", "R", 4, 19.2f, 72},      {"Reso", "-", "+", 18, 20.4f, 74},
        {"sMod", "-", "+", 18, 26.0f, 74}, // keeps its larger caption font
    };

    for (juce::LookAndFeel* lf : {(juce::LookAndFeel*)&main, (juce::LookAndFeel*)&bipolar})
    {
        for (const auto& c : cases)
        {
            const bool bipolarKnob = lf == &bipolar;
            // The bipolar knob is not checked with "sMod".
            if (bipolarKnob && juce::String(c.name) == "sMod")
                continue;
            // The "circle2" text suffix is what switches the end labels on.
            Knob knob(*lf, c.name, 100, 120, "circle2");
            const auto context = knob.draw(*lf, 0, 0, 100, 120);
            const juce::Font font("Robot Medium", c.fontHeight, juce::Font::bold);
            const juce::Rectangle<int> row(c.inset, c.rowTop, 100 - 2 * c.inset, 24);
            const auto left =
                widgettest::findFittedText(context, font, c.left, row, juce::Justification::left, 1, 0.5f);
            const auto right =
                widgettest::findFittedText(context, font, c.right, row, juce::Justification::right, 1, 0.5f);
            ASSERT_TRUE(left.has_value()) << c.name;
            ASSERT_TRUE(right.has_value()) << c.name;
            EXPECT_EQ(*left, juce::Colour(0xff363636));
            EXPECT_EQ(*right, juce::Colour(0xff363636));
        }
    }

    // Without the tag only the caption is drawn.
    Knob plain(main, "PW", 100, 120);
    const auto context = plain.draw(main, 0, 0, 100, 120);
    EXPECT_EQ(widgettest::drawnOf(context, Kind::glyph).size(), 2u);
}

TEST(KnobFilterType, TextByValue)
{
    // The cases pin the bands down: exactly 0 gives LP, above 0 up to 0.46 LP/BP, just above 0.46
    // and below 0.48 BP/HP, 0.48 to just under 0.52 BP, 0.52 to just under 1 BP/HP, and 1 or more
    // HP.
    const std::pair<double, const char*> cases[] = {
        {0.0, "LP"},      {1.0e-9, "LP/BP"}, {0.2, "LP/BP"}, {0.46, "LP/BP"},   {0.4600001, "BP/HP"},
        {0.47, "BP/HP"},  {0.48, "BP"},      {0.5, "BP"},    {0.5199999, "BP"}, {0.52, "BP/HP"},
        {0.999, "BP/HP"}, {1.0, "HP"},       {1.5, "HP"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(knob1FilterTypeText(value), text) << value;
}

// Both knobs keep a shadow in their base's member; the base alone keeps none.
template <typename KnobLookAndFeel> class InspectedKnob : public KnobLookAndFeel
{
public:
    using KnobLookAndFeel::dropShadow;
};

TEST(KnobShadowMember, BlackAt0x90WithRadius4AndNoOffset)
{
    // The using-declaration in InspectedKnob makes dropShadow publicly accessible, so the pointer
    // can be read directly.
    InspectedKnob<Tarvik_CLAF_Knob1> main;
    InspectedKnob<Tarvik_CLAF_Knob1_Bipolar> bipolar;
    for (const auto* shadow : {main.dropShadow.get(), bipolar.dropShadow.get()})
    {
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->colour, juce::Colour(0x90000000));
        EXPECT_EQ(shadow->radius, 4);
        EXPECT_EQ(shadow->offset, juce::Point<int>());
    }
    // The flat knob's base is expected to hold a null shadow pointer.
    EXPECT_EQ(InspectedKnob<Tarvik_CLAF_FlatKnob>().dropShadow, nullptr);
}

TEST_F(KnobClasses, FilterTypeReadOutOverTheDisc)
{
    // 0.47 falls in the BP/HP band, shown as a read-out over the outer disc.
    Knob knob(main, "Ftype", 100, 120);
    knob.slider.setValue(0.47, juce::dontSendNotification);
    const auto context = knob.draw(main, 0, 0, 100, 120);

    const auto outer = square(50.0f, 48.0f, 88.8f * 0.84f);
    // The read-out area is the outer disc narrowed by 10% of its side left and right and 1% top
    // and bottom: (12.70, 10.70, 74.59, 74.59) becomes about (20.16, 11.45, 59.67, 73.10) before
    // rounding to whole pixels.
    const auto area = outer.reduced(0.1f * outer.getWidth(), 0.01f * outer.getWidth()).toNearestInt();
    const auto colour =
        widgettest::findFittedText(context, juce::Font("Robot Black", 27.6f, juce::Font::bold), "BP/HP", area,
                                   juce::Justification::centred, 1, 0.5f);
    ASSERT_TRUE(colour.has_value());
    EXPECT_EQ(*colour, juce::Colour(0xd19a9a9a));

    // The gloss is the last thing drawn: a radial gradient over the outer disc.
    const auto gloss = widgettest::drawn(context).back();
    ASSERT_TRUE(gloss.fill.isGradient());
    EXPECT_TRUE(near(gloss.bounds, outer, 0.05f));
    EXPECT_EQ(gloss.fill.gradient->getColour(0), juce::Colour(0x3fffffff));
    EXPECT_EQ(gloss.fill.gradient->getColour(1), juce::Colour(0x02ffffff));
    // point1 sits on the disc's top-left corner, but point2 sits at (side, side) measured from the
    // origin, i.e. (74.59, 74.59) rather than the disc's bottom-right at (87.30, 85.30).
    EXPECT_LT(gloss.fill.gradient->point1.getDistanceFrom(outer.getTopLeft()), 0.05f);
    EXPECT_LT(gloss.fill.gradient->point2.getDistanceFrom({outer.getWidth(), outer.getHeight()}), 0.05f);
}

TEST_F(KnobClasses, BalanceKnobHasNoCaption)
{
    for (juce::LookAndFeel* lf : {(juce::LookAndFeel*)&main, (juce::LookAndFeel*)&bipolar})
    {
        // "bal" with the suffix draws no text and no caption box, yet keeps the blue centre and
        // the pointer.
        Knob knob(*lf, "bal", 100, 120, "circle2");
        const auto context = knob.draw(*lf, 0, 0, 100, 120);
        EXPECT_TRUE(widgettest::drawnOf(context, Kind::glyph).empty());
        EXPECT_TRUE(filledWith(context, juce::Colour(captionBoxColour)).empty());
        EXPECT_EQ(filledWith(context, juce::Colour(blueColour)).size(), 1u);
        EXPECT_EQ(filledWith(context, juce::Colour(0xe6ffffff)).size(), 1u);
    }
}

TEST_F(KnobClasses, DisabledKnobsHideThePointer)
{
    for (juce::LookAndFeel* lf : {(juce::LookAndFeel*)&main, (juce::LookAndFeel*)&bipolar})
    {
        Knob knob(*lf, "Reso", 100, 120);
        knob.slider.setEnabled(false);
        const auto context = knob.draw(*lf, 0, 0, 100, 120);
        // Disabled, no 0xe6ffffff pointer fill appears; a pointer may still be drawn in fully
        // transparent white, at most once.
        EXPECT_TRUE(filledWith(context, juce::Colour(0xe6ffffff)).empty());
        const auto paths = widgettest::drawnOf(context, Kind::path);
        const auto pointers = std::count_if(paths.begin(), paths.end(),
                                            [](const auto& d) {
                                                return d.fill.isColour() &&
                                                       d.fill.colour == juce::Colours::white.withAlpha(0.0f);
                                            });
        EXPECT_LE(pointers, 1);
    }

    // The flat knob, when disabled, is expected to draw a single path.
    Knob flatKnob(flat, "Reso", 100, 100);
    flatKnob.slider.setEnabled(false);
    EXPECT_EQ(widgettest::drawnOf(flatKnob.draw(flat, 0, 0, 100, 100), Kind::path).size(),
              1u); // the ring alone
}

TEST_F(KnobClasses, BipolarRingIsSplitUnderTheCentreMark)
{
    Knob knob(bipolar, "Fine", 100, 120);
    const auto context = knob.draw(bipolar, 0, 0, 100, 120);
    const auto scale = filledWith(context, juce::Colour(scaleColour));
    // The scale colour is filled twice: first the ring as two sub-paths, then the centre mark
    // spanning trunc(0.43 × 100) = 43 to trunc(0.57 × 100) = 57 across and trunc(0.095 × 120) = 11
    // down.
    ASSERT_EQ(scale.size(), 2u);

    int subPaths = 0;
    for (juce::Path::Iterator it(scale[0].path); it.next();)
        subPaths += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    EXPECT_EQ(subPaths, 2);
    EXPECT_FALSE(scale[0].path.contains(50.0f, 5.0f)); // the gap at 12 o'clock
    EXPECT_TRUE(scale[0].path.contains(40.0f, 5.5f));

    // The mark: (trunc 0.43 W, 0), (trunc 0.57 W, 0), (centre x, trunc 0.095 H).
    EXPECT_EQ(scale[1].bounds, juce::Rectangle<float>(43.0f, 0.0f, 14.0f, 11.0f));

    const auto image = widgettest::render(knob.slider);
    widgettest::keepPicture(image, "knob1_bipolar_fine");
    // (50, 1) lies in the centre mark above the ring's gap, so the scale colour still shows at 12
    // o'clock.
    EXPECT_EQ(widgettest::pixel(image, 50, 1), scaleColour);
    EXPECT_EQ(widgettest::pixel(image, 50, 48), blueColour);
}

TEST_F(KnobClasses, FlatKnobRingPointerAndLegend)
{
    Knob knob(flat, "Glide", 100, 100, "circle2");
    const auto context = knob.draw(flat, 0, 0, 100, 100);
    const auto ink = filledWith(context, juce::Colour(0xff121212));
    // Of the two fills in 0xff121212 the second is the pointer; with r = 48 about y 50 its top is
    // 50 − 0.75 × 48 = 14, its height 0.5 × 48 = 24 and its width 0.16 × 48 = 7.68.
    ASSERT_EQ(ink.size(), 2u);
    // r = 50 - 2: the pointer spans 0.25 r to 0.75 r above the centre, 0.16 r wide.
    EXPECT_TRUE(near(ink[1].bounds, {50.0f - 3.84f, 14.0f, 7.68f, 24.0f}, 0.02f)) << ink[1].bounds.toString();

    // The legend "-   +" is drawn as one string in the pointer's colour, in the strip (0, 65, 100,
    // 34).
    const auto legend =
        widgettest::findFittedText(context, juce::Font("Robot Bold", 33.0f, juce::Font::bold), "-   +",
                                   {0, 65, 100, 34}, juce::Justification::centred, 1, 0.5f);
    ASSERT_TRUE(legend.has_value());
    EXPECT_EQ(*legend, juce::Colour(0xff121212));

    Knob noLegend(flat, "Glide", 100, 100);
    // Without the suffix no legend glyphs are drawn.
    EXPECT_TRUE(widgettest::drawnOf(noLegend.draw(flat, 0, 0, 100, 100), Kind::glyph).empty());

    const auto image = widgettest::render(knob.slider);
    widgettest::keepPicture(image, "flatknob_legend");
    EXPECT_EQ(widgettest::pixel(image, 50, 20), 0xff121212u); // pointer
    // (50, 50) shows the background, so nothing fills the centre inside the ring.
    EXPECT_EQ(widgettest::pixel(image, 50, 50), 0xffe5e5e5u); // no disc inside the ring
}
