/*
 * Checks the bundled icon paths and three button look-and-feels by drawing into a recording
 * context or an image and comparing what was filled. Icon tests load each path from VornIconData
 * and check its winding rule, sub-path count, bounds inside a design space and sample points
 * inside holes. Button tests build a styled button with a given size and toggle state and record
 * its painting. They then pick fills by colour, and text by font, area and justification, through
 * the widgettest helpers. Some tests also write a picture of the result with keepPicture for
 * inspection.
 */
#include "WidgetTestSupport.h"

#include "lookandfeel/VornCLAF_RndOptionButton.h"
#include "lookandfeel/VornCLAF_RndRstButton.h"
#include "lookandfeel/VornCLAF_TickButton.h"
#include "lookandfeel/VornIconData.h"

#include <gtest/gtest.h>

using widgettest::filledWith;
using widgettest::near;
using Icon = VornIconData::Icon;
using Kind = RecordingGraphicsContext::Kind;

namespace
{
// Decodes the icon's stored binary path data into a new juce::Path built on each call, so callers
// may transform the result freely.
juce::Path loadIcon(Icon icon)
{
    const auto& data = VornIconData::get(icon);
    juce::Path path;
    path.loadPathFromData(data.getData(), data.getSize());
    return path;
}

// Counts startNewSubPath elements, which is the number of separate outlines in the path, holes
// included; lines and curves add nothing to the count.
int subPathCount(const juce::Path& path)
{
    int count = 0;
    for (juce::Path::Iterator it(path); it.next();)
        count += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    return count;
}

template <typename ButtonType> using Button = widgettest::StyledButton<ButtonType>;
} // namespace

TEST(IconData, ShapesAndDesignSpaces)
{
    // One row per icon: the expected sub-path count and the design-space rectangle the path must
    // fit within and mostly fill.
    struct Case
    {
        Icon icon;
        int subPaths; // 0: not counted
        juce::Rectangle<float> space;
    };
    const Case cases[] = {
        {Icon::random, 18, {32.0f, 0.0f, 448.0f, 512.0f}}, {Icon::reset, 3, {10.0f, 10.0f, 980.0f, 980.0f}},
        {Icon::undo, 1, {0.0f, 2.0f, 20.0f, 17.0f}},       {Icon::redo, 1, {0.0f, 2.0f, 20.0f, 17.0f}},
        {Icon::lockOn, 3, {42.0f, 0.0f, 428.0f, 512.0f}},  {Icon::lockOff, 3, {63.0f, 0.0f, 386.0f, 512.0f}},
    };
    for (const auto& c : cases)
    {
        const auto path = loadIcon(c.icon);
        // Non-zero winding is what lets inner outlines that run the opposite way cut holes, which
        // the contains() checks further down rely on.
        EXPECT_TRUE(path.isUsingNonZeroWinding());
        EXPECT_EQ(subPathCount(path), c.subPaths) << (int)c.icon;
        const auto bounds = path.getBounds();
        // The 0.01 expansion absorbs float rounding, so an icon touching the edges of its design
        // space exactly still passes.
        EXPECT_TRUE(c.space.expanded(0.01f).contains(bounds)) << (int)c.icon << " " << bounds.toString();
        // Each icon fills most of its design space.
        EXPECT_GT(bounds.getWidth() * bounds.getHeight(), 0.8f * c.space.getWidth() * c.space.getHeight())
            << (int)c.icon;
    }

    // Holes run against their outlines: the pips, the keyholes and the inside of the ring are empty.
    const auto die = loadIcon(Icon::random);
    EXPECT_TRUE(die.contains(256.0f, 81.0f));   // top face, between pips
    EXPECT_FALSE(die.contains(256.0f, 112.0f)); // top face, centre pip
    EXPECT_FALSE(die.contains(256.0f, 224.0f)); // the gap between the faces
    const auto lockOn = loadIcon(Icon::lockOn);
    EXPECT_TRUE(lockOn.contains(100.0f, 300.0f));
    EXPECT_FALSE(lockOn.contains(256.0f, 340.0f)); // keyhole
    EXPECT_FALSE(lockOn.contains(256.0f, 100.0f)); // inside the shackle
    EXPECT_FALSE(loadIcon(Icon::undo).contains(11.0f, 10.5f));

    // Undo leaves its gap at the lower left, over the arrowhead; redo is undo mirrored.
    const auto undo = loadIcon(Icon::undo);
    const auto redo = loadIcon(Icon::redo);
    EXPECT_TRUE(undo.contains(1.0f, 11.0f));    // arrowhead
    EXPECT_FALSE(undo.contains(5.77f, 15.73f)); // gap
    EXPECT_TRUE(undo.contains(16.23f, 15.73f)); // ring
    EXPECT_TRUE(redo.contains(19.0f, 11.0f));
    EXPECT_FALSE(redo.contains(14.23f, 15.73f));
    EXPECT_TRUE(redo.contains(3.77f, 15.73f));
    // Mirroring within the 20-wide design space puts redo's left edge at 20 minus undo's right
    // edge; the sample points above follow the same rule, e.g. undo's gap at x 5.77 becomes redo's
    // at 20 − 5.77 = 14.23.
    EXPECT_NEAR(redo.getBounds().getX(), 20.0f - undo.getBounds().getRight(), 0.001f);

    // The open padlock's shackle stands clear of its body on the right.
    const auto lockOff = loadIcon(Icon::lockOff);
    EXPECT_FALSE(lockOff.contains(388.0f, 220.0f));
    EXPECT_TRUE(lockOn.contains(381.0f, 230.0f));

    // Six 140-pixel cells side by side; each icon is scaled to a 128-pixel square with a 6-pixel
    // margin, keeping its proportions and centred in that square.
    juce::Image sheet(juce::Image::ARGB, 6 * 140, 140, true);
    juce::Graphics g(sheet);
    g.fillAll(juce::Colour(0xff1a1a1a));
    g.setColour(juce::Colours::white);
    int i = 0;
    for (const auto icon : {Icon::random, Icon::reset, Icon::undo, Icon::redo, Icon::lockOn, Icon::lockOff})
    {
        auto path = loadIcon(icon);
        // i++ is read before it increments, so the fourth icon (i = 3) starts at x 3 × 140 + 6 =
        // 426.
        path.scaleToFit((float)(i++ * 140 + 6), 6.0f, 128.0f, 128.0f, true);
        g.fillPath(path);
    }
    widgettest::keepPicture(sheet, "icons");
}

TEST(RndRstButton, IconPlacementByText)
{
    VornCLAF_RndRstButton lf;
    struct Case
    {
        const char* text;
        bool on;
        Icon icon;
        float boxX; // of the width
        float boxY; // of the height
        float scale;
    };
    // Only these exact texts select an icon; "lock" picks lockOn when the toggle is on and lockOff
    // when it is off, and both lock cases use a box at (0, 0) with no scaling.
    const Case cases[] = {
        {"random", false, Icon::random, 0.175f, 0.138f, 0.81f},
        {"reset", false, Icon::reset, 0.12f, 0.138f, 0.8f},
        {"undo", false, Icon::undo, 0.12f, 0.138f, 0.8f},
        {"redo", true, Icon::redo, 0.12f, 0.138f, 0.8f},
        {"lock", true, Icon::lockOn, 0.0f, 0.0f, 1.0f},
        {"lock", false, Icon::lockOff, 0.0f, 0.0f, 1.0f},
    };

    for (const auto& c : cases)
    {
        // Each case gets a 60 × 30 button, so H = 30 is both the side of the icon box and the fit
        // target below.
        Button<juce::TextButton> b(lf, {}, c.text, 60, 30, c.on);
        const auto context = widgettest::record(b.button);

        // The icon's own bounds fitted into (boxX W, boxY H, H, H), centred, then scaled about (0, 0).
        const auto natural = loadIcon(c.icon).getBounds();
        // Taking the smaller ratio keeps the icon's aspect ratio and makes its longer side exactly
        // 30.
        const auto fit = juce::jmin(30.0f / natural.getWidth(), 30.0f / natural.getHeight());
        const auto fitted =
            juce::Rectangle<float>(natural.getWidth() * fit, natural.getHeight() * fit)
                .withCentre(juce::Rectangle<float>(c.boxX * 60.0f, c.boxY * 30.0f, 30.0f, 30.0f).getCentre());
        // Worked for "random": the box is (0.175 × 60, 0.138 × 30, 30, 30) = (10.5, 4.14, 30, 30)
        // with centre (25.5, 19.14); the 0.81 scale about the origin then moves the icon's centre
        // to (20.655, 15.50).
        const auto expected = fitted.transformedBy(juce::AffineTransform::scale(c.scale));

        const auto icons = filledWith(context, juce::Colours::white);
        // Exactly one white fill is expected, the icon itself; the ASSERT ends the case before
        // icons[0] is read when it is missing.
        ASSERT_EQ(icons.size(), 1u) << c.text;
        EXPECT_TRUE(near(icons[0].bounds, expected, 0.01f)) << c.text << " " << icons[0].bounds.toString();

        const auto outline = filledWith(context, juce::Colour(0xffcccccc));
        // The outline is drawn as four separate fills in 0xffcccccc, and no glyph is drawn, so the
        // button's text never appears as letters.
        ASSERT_EQ(outline.size(), 4u);
        EXPECT_TRUE(widgettest::drawnOf(context, Kind::glyph).empty());
    }
}

TEST(RndRstButton, OtherTextsShowTheOutlineOnly)
{
    VornCLAF_RndRstButton lf;
    // Icon choice is an exact, case-sensitive match: a capitalised word, upper case, a trailing
    // space, an empty text and an unknown word all fall back to the four outline fills in the one
    // outline colour.
    for (const auto* text : {"Random", "RESET", "lock ", "", "menu"})
    {
        Button<juce::TextButton> b(lf, {}, text, 60, 30);
        const auto context = widgettest::record(b.button);
        ASSERT_EQ(widgettest::drawn(context).size(), 4u) << text;
        for (const auto& d : widgettest::drawn(context))
            EXPECT_EQ(d.colour(), juce::Colour(0xffcccccc));
    }
}

// The press look follows a mouse button held on the button itself, not the button's down state:
// a button shown down by other means (a key, a click sent by code) keeps the plain look.
TEST(RndRstButton, DownStateAloneShowsNoPress)
{
    VornCLAF_RndRstButton lf;
    Button<juce::TextButton> b(lf, {}, "reset", 60, 30);
    // setState forces the down state with no mouse involved, which is the case the look-and-feel
    // must tell apart from a real press.
    b.button.setState(juce::Button::buttonDown);
    ASSERT_TRUE(b.button.isDown());

    const auto context = widgettest::record(b.button);
    // Neither the 0x99ffffff press fill nor a black fill appears, and the icon stays a single
    // white fill.
    EXPECT_TRUE(filledWith(context, juce::Colour(0x99ffffff)).empty());
    EXPECT_EQ(filledWith(context, juce::Colours::white).size(), 1u);
    EXPECT_TRUE(filledWith(context, juce::Colours::black).empty());

    // The same when the look-and-feel is called with both mouse flags set.
    RecordingGraphicsContext direct(b.button.getLocalBounds());
    {
        juce::Graphics g(direct);
        lf.drawButtonBackground(g, b.button, juce::Colours::red, true, true);
        lf.drawButtonText(g, b.button, true, true);
    }
    EXPECT_TRUE(filledWith(direct, juce::Colour(0x99ffffff)).empty());
    EXPECT_EQ(filledWith(direct, juce::Colours::white).size(), 1u);
}

TEST(RndRstButton, Pictures)
{
    VornCLAF_RndRstButton lf;
    // Six 64-pixel cells, 34 high, give each 60 × 30 button a 2-pixel margin.
    juce::Image strip(juce::Image::ARGB, 6 * 64, 34, true);
    juce::Graphics g(strip);
    g.fillAll(juce::Colour(0xff1a1a1a));
    int i = 0;
    for (const auto& [text, on] : {std::pair<const char*, bool>{"random", false},
                                   {"reset", false},
                                   {"undo", false},
                                   {"redo", false},
                                   {"lock", true},
                                   {"lock", false}})
    {
        Button<juce::TextButton> b(lf, {}, text, 60, 30, on);
        // setOrigin is relative to the current origin, so restoring the saved state after each
        // button keeps offsets from adding up; without it the third button would land at x 2 + 66
        // + 130 = 198 instead of 130.
        juce::Graphics::ScopedSaveState save(g);
        g.setOrigin(i++ * 64 + 2, 2);
        b.button.paintEntireComponent(g, true);
    }
    widgettest::keepPicture(strip, "iconbuttons");

    // The lock's open and closed pictures differ.
    Button<juce::TextButton> closed(lf, {}, "lock", 60, 30, true);
    Button<juce::TextButton> open(lf, {}, "lock", 60, 30, false);
    const auto closedImage = widgettest::render(closed.button, juce::Colours::black);
    const auto openImage = widgettest::render(open.button, juce::Colours::black);
    // Counts differing pixels over the whole 60 × 30 button; requiring more than 20 demands a
    // visible change between the closed and open lock rather than a few stray pixels.
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            differing += widgettest::pixel(closedImage, x, y) != widgettest::pixel(openImage, x, y) ? 1 : 0;
    EXPECT_GT(differing, 20);
}

TEST(RndOptionButton, OutlineAndTextByToggleState)
{
    VornCLAF_RndOptionButton lf;
    for (const bool on : {true, false})
    {
        Button<juce::TextButton> b(lf, {}, "OSC", 80, 20, on);
        const auto context = widgettest::record(b.button);
        // The outline colour follows the toggle state, and the first of its four fills is the
        // one-pixel top edge across the full width.
        const auto outline = filledWith(context, juce::Colour(on ? 0xffcccccc : 0xff535353));
        ASSERT_EQ(outline.size(), 4u);
        EXPECT_EQ(outline[0].bounds, juce::Rectangle<float>(0.0f, 0.0f, 80.0f, 1.0f));
        // No path at all means the button has no background fill.
        EXPECT_TRUE(widgettest::drawnOf(context, Kind::path).empty()); // no fill

        // Area (0, 1, 80, 19), font trunc(0.78 x 19) = 14, plain.
        const auto colour =
            widgettest::findFittedText(context, juce::Font("Robot Medium", 14.0f, juce::Font::plain), "OSC",
                                       {0, 1, 80, 19}, juce::Justification::centred, 1, 0.5f);
        // The caption colour also follows the toggle state, separately from the outline colour.
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(*colour, juce::Colour(on ? 0xffcccccc : 0xff707070));
    }

    // At height 1 the top edge takes the only row, leaving a text area with no height, so no glyph
    // is drawn.
    Button<juce::TextButton> flat(lf, {}, "OSC", 80, 1, true);
    EXPECT_TRUE(widgettest::drawnOf(widgettest::record(flat.button), Kind::glyph).empty());
}

TEST(TickButton, TickSquareBoxAndCaption)
{
    VornCLAF_TickButton lf;
    for (const bool enabled : {true, false})
    {
        // Toggle on, with an explicit caption colour so that the expected caption colour below is
        // known.
        Button<juce::ToggleButton> b(lf, {}, "Retrigger", 120, 30, true);
        b.button.setColour(juce::ToggleButton::textColourId, juce::Colour(0xff1a191a));
        b.button.setEnabled(enabled);
        const auto context = widgettest::record(b.button);

        // The box: at the top-left corner, trunc(0.25 W) x trunc(0.85 H).
        const auto box = filledWith(context, juce::Colour(0xffcccccc));
        ASSERT_GE(box.size(), 4u);
        // These two box fills are the one-pixel top and bottom edges: the box is trunc(0.25 × 120)
        // = 30 wide and trunc(0.85 × 30) = 25 high, so its bottom edge sits at y 24.
        EXPECT_EQ(box[0].bounds, juce::Rectangle<float>(0.0f, 0.0f, 30.0f, 1.0f));
        EXPECT_EQ(box[1].bounds, juce::Rectangle<float>(0.0f, 24.0f, 30.0f, 1.0f));

        // The tick in the square (4, 5, 20, 20): grey when disabled.
        const auto tickColour = enabled ? juce::Colour(0xffcccccc) : juce::Colour(0xff808080);
        const auto paths = widgettest::drawnOf(context, Kind::path);
        // The tick must be the only path; its bounds are compared with a stroked reference line
        // rather than checked point by point.
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0].colour(), tickColour);
        juce::Path centreLine;
        // The reference lies on a 9-unit grid over the 20-pixel square, one unit 20/9 ≈ 2.22: it
        // runs from (7.33, 11.67) down to (10.67, 18.33) and up to (17.33, 5), then is stroked 2.5
        // wide.
        centreLine.startNewSubPath(4.0f + 1.5f * 20.0f / 9.0f, 5.0f + 3.0f * 20.0f / 9.0f);
        centreLine.lineTo(4.0f + 3.0f * 20.0f / 9.0f, 5.0f + 6.0f * 20.0f / 9.0f);
        centreLine.lineTo(4.0f + 6.0f * 20.0f / 9.0f, 5.0f);
        juce::Path stroked;
        juce::PathStrokeType(2.5f).createStrokedPath(stroked, centreLine, juce::AffineTransform(), 1.0f);
        EXPECT_TRUE(near(paths[0].bounds, stroked.getBounds(), 0.05f)) << paths[0].bounds.toString();

        // Caption right of the tick: (25, 4, 93, 22), font round(0.7 H), up to ten lines.
        const auto caption =
            widgettest::findFittedText(context, juce::Font("Robot Medium", 21.0f, juce::Font::bold),
                                       "Retrigger", {25, 4, 93, 22}, juce::Justification::centredLeft, 10);
        ASSERT_TRUE(caption.has_value());
        // The caption keeps the button's text colour, with its alpha halved when the button is
        // disabled.
        EXPECT_EQ(*caption, juce::Colour(0xff1a191a).withMultipliedAlpha(enabled ? 1.0f : 0.5f));

        if (enabled)
            widgettest::keepPicture(widgettest::render(b.button, juce::Colour(0xff303030)), "tickbutton_on");
    }

    // With the toggle off no path is drawn, so the tick depends on the toggle state alone.
    Button<juce::ToggleButton> off(lf, {}, "Retrigger", 120, 30, false);
    EXPECT_TRUE(widgettest::drawnOf(widgettest::record(off.button), Kind::path).empty());
}

TEST(TickButton, TextButtonText)
{
    VornCLAF_TickButton lf;
    // The colours are set on the look-and-feel rather than the button; with the toggle on, the on
    // colour is expected, and disabling halves its alpha as for the tick caption.
    lf.setColour(juce::TextButton::textColourOnId, juce::Colour(0xff111111));
    lf.setColour(juce::TextButton::textColourOffId, juce::Colour(0xff999999));
    for (const bool enabled : {true, false})
    {
        Button<juce::TextButton> b(lf, {}, "Apply", 100, 40, true);
        b.button.setEnabled(enabled);
        const auto context = widgettest::record(b.button);
        // Font 0.48 x 40; indents min(round(11.52), 12) = 12.
        const auto colour =
            widgettest::findFittedText(context, juce::Font("Robot Bold", 19.2f, juce::Font::bold), "Apply",
                                       {12, 4, 76, 32}, juce::Justification::centred, 2);
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(*colour, juce::Colour(0xff111111).withMultipliedAlpha(enabled ? 1.0f : 0.5f));
    }
}
