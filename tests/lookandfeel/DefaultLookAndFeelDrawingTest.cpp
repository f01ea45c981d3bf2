/*
 * Checks what CustomLookAndFeel_dial1 paints for text buttons, alert boxes, popup menus, combo
 * boxes, labels and the corner resizer by drawing into a recording graphics context, then reading
 * the order, kind, colour, bounds, font and glyph positions of each recorded entry. The
 * DefaultLookAndFeelDrawing fixture installs the look-and-feel as the default and clears the
 * typeface cache at set-up and tear-down, so fonts resolve through it and no resolved font carries
 * over between tests. Derived fixtures add their colours and widget in SetUp. FocusHost and
 * FocusablePeer give a component a desktop window that reports focus without a display. The
 * expected positions are worked out from the layout rules in the comments beside each case.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"

#include "lookandfeel/CustomLookAndFeel_dial1.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>
#include <set>

namespace
{

using Kind = RecordingGraphicsContext::Kind;
using Entry = RecordingGraphicsContext::Entry;
using widgettest::familyOf;

// The default look-and-feel installed as the editor installs it, so that fonts resolve through its
// table; each test draws into a fresh image and a log of what was drawn.
class DefaultLookAndFeelDrawing : public ::testing::Test, protected widgettest::DrawingCanvas
{
protected:
    void SetUp() override
    {
        // The cache is cleared after the default is swapped, so fonts resolved under the previous
        // look-and-feel are looked up again.
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        juce::Typeface::clearTypefaceCache();
    }

    void TearDown() override
    {
        // The default is reset before the member lookAndFeel is destroyed, so the framework is not
        // left holding a pointer to it.
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    juce::Graphics& g() { return *graphics; }

    CustomLookAndFeel_dial1 lookAndFeel;
};

// Where the framework puts the baseline of one line of text placed in a box of the given top and
// height: vertically centred, at the top, or at the bottom.
float centredBaseline(const juce::Font& font, float top, float height)
{
    // Top plus half the spare height plus the ascent; a 15-pixel font in a box at 2 of height 16
    // gets its baseline at 2.5 + ascent.
    return top + (height - font.getHeight()) / 2.0f + font.getAscent();
}

// True when the path has no quadratic or cubic segment; the popup tests take false as the sign of
// rounded corners.
bool hasOnlyStraightEdges(const juce::Path& path)
{
    juce::Path::Iterator it(path);
    while (it.next())
        if (it.elementType == juce::Path::Iterator::quadraticTo ||
            it.elementType == juce::Path::Iterator::cubicTo)
            return false;
    return true;
}

// Each coordinate is compared on its own, and a failure prints both rectangles.
void expectRectangle(const juce::Rectangle<float>& actual, const juce::Rectangle<float>& expected,
                     float tolerance = 0.001f)
{
    EXPECT_NEAR(actual.getX(), expected.getX(), tolerance)
        << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR(actual.getY(), expected.getY(), tolerance)
        << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR(actual.getWidth(), expected.getWidth(), tolerance)
        << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR(actual.getHeight(), expected.getHeight(), tolerance)
        << actual.toString() << " vs " << expected.toString();
}

// ---------------------------------------------------------------------------------------------
// Text buttons

TEST(DefaultLookAndFeel, KeepsTheFrameworksColourTable)
{
    // Whatever the custom look-and-feel draws, these colour ids must still resolve to the
    // LookAndFeel_V2 values.
    CustomLookAndFeel_dial1 lookAndFeel;
    juce::LookAndFeel_V2 framework;
    const int colourIds[] = {
        juce::TextButton::buttonColourId,    juce::AlertWindow::backgroundColourId,
        juce::PopupMenu::backgroundColourId, juce::PopupMenu::highlightedBackgroundColourId,
        juce::ComboBox::buttonColourId,      juce::Label::textColourId};
    for (const int id : colourIds)
        EXPECT_EQ(lookAndFeel.findColour(id), framework.findColour(id)) << id;
}

TEST_F(DefaultLookAndFeelDrawing, ButtonTextUsesTheLargeFontBelowSixCharacters)
{
    struct Case
    {
        const char* text;
        float heightFactor;
    };
    // Five characters or fewer take a font 0.72 of the button height and six or more take 0.42:
    // 21.6 and 12.6 pixels on this 30-pixel button.
    const Case cases[] = {
        {"A", 0.72f},      {"OK", 0.72f},     {"ABCDE", 0.72f},
        {"ABCDEF", 0.42f}, {"Cancel", 0.42f}, {"Load preset", 0.42f},
    };

    for (const auto& c : cases)
    {
        juce::TextButton button(c.text);
        button.setBounds(0, 0, 160, 30);
        auto& log = startDrawing(160, 30);
        lookAndFeel.drawButtonText(g(), button, false, false);

        // The first glyph's font stands for the whole string.
        const auto glyphs = log.entriesOf(Kind::glyph);
        ASSERT_FALSE(glyphs.empty()) << c.text;
        const auto& font = glyphs.front().font;
        EXPECT_EQ(font.getTypefaceName(), "Robot Medium") << c.text;
        EXPECT_FLOAT_EQ(font.getHeight(), c.heightFactor * 30.0f) << c.text;
        EXPECT_FALSE(font.isBold()) << c.text;
        EXPECT_FALSE(font.isItalic()) << c.text;
        EXPECT_EQ(familyOf(font), "Roboto / Medium") << c.text;
        // The expected glyph list leaves out spaces, which record no glyph entry.
        EXPECT_EQ(RecordingGraphicsContext::glyphNumbersOf(glyphs),
                  RecordingGraphicsContext::glyphNumbersFor(font, juce::String(c.text).removeCharacters(" ")))
            << c.text;
    }
}

TEST_F(DefaultLookAndFeelDrawing, ButtonTextIsCentredInTheIndentedArea)
{
    // (width, height, connected edges) -> text box (x, y, width, height)
    struct Case
    {
        int width, height, connectedEdges;
        juce::Rectangle<float> box;
    };
    const Case cases[] = {
        // yIndent 4, corner 15, indents 2 + 15/2 = 9
        {160, 30, 0, {9.0f, 4.0f, 142.0f, 22.0f}},
        // connected on both sides: indents 2 + 15/4 = 5
        {160,
         30,
         juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
         {5.0f, 4.0f, 150.0f, 22.0f}},
        // yIndent = nearest(0.3 x 10) = 3, corner 5, indents 4
        {160, 10, 0, {4.0f, 3.0f, 152.0f, 4.0f}},
        // the top is truncate(0.001 x 1000 + 4) = 5, the height 1000 - 5 - 4
        {4000, 1000, 0, {252.0f, 5.0f, 3496.0f, 991.0f}},
    };

    for (const auto& c : cases)
    {
        // "OK" is under six characters, so each case draws two glyphs in the large font.
        juce::TextButton button("OK");
        button.setBounds(0, 0, c.width, c.height);
        button.setConnectedEdges(c.connectedEdges);
        auto& log = startDrawing(c.width, c.height);
        lookAndFeel.drawButtonText(g(), button, false, false);

        const auto glyphs = log.entriesOf(Kind::glyph);
        ASSERT_EQ(glyphs.size(), 2u);
        const auto& font = glyphs.front().font;
        const float textWidth = font.getStringWidthFloat("OK");
        // The first glyph starts half the leftover width into the box and sits on the centred
        // baseline; 0.01 allows for rounding.
        EXPECT_NEAR(glyphs.front().origin.x, c.box.getX() + (c.box.getWidth() - textWidth) / 2.0f, 0.01f)
            << c.width << " x " << c.height;
        EXPECT_NEAR(glyphs.front().origin.y, centredBaseline(font, c.box.getY(), c.box.getHeight()), 0.01f)
            << c.width << " x " << c.height;
    }
}

TEST_F(DefaultLookAndFeelDrawing, ButtonTextColourFollowsToggleStateAndEnablement)
{
    juce::TextButton button("Go");
    button.setBounds(0, 0, 80, 24);
    button.setColour(juce::TextButton::textColourOffId, juce::Colour(0xff102030));
    button.setColour(juce::TextButton::textColourOnId, juce::Colour(0xffa0b0c0));

    // Returns the first glyph's colour, or a default Colour when nothing was drawn, so the
    // comparison fails instead of indexing an empty list.
    auto colourDrawn = [&]
    {
        auto& log = startDrawing(80, 24);
        lookAndFeel.drawButtonText(g(), button, false, false);
        const auto glyphs = log.entriesOf(Kind::glyph);
        return glyphs.empty() ? juce::Colour() : glyphs.front().colour();
    };

    EXPECT_EQ(colourDrawn(), juce::Colour(0xff102030));
    button.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(colourDrawn(), juce::Colour(0xffa0b0c0));
    button.setEnabled(false);
    // Disabled text keeps the toggle-on colour at half its alpha.
    EXPECT_EQ(colourDrawn(), juce::Colour(0xffa0b0c0).withMultipliedAlpha(0.5f));
}

TEST_F(DefaultLookAndFeelDrawing, ButtonWithoutRoomForTextDrawsNoText)
{
    juce::TextButton button("OK");
    button.setBounds(0, 0, 4, 30); // indents 2 + 1 on each side leave no width
    auto& log = startDrawing(4, 30);
    lookAndFeel.drawButtonText(g(), button, false, false);
    EXPECT_TRUE(log.entriesOf(Kind::glyph).empty());
}

TEST_F(DefaultLookAndFeelDrawing, ButtonOfOnePixelDrawsNoBackground)
{
    // Every size has a side of one pixel or less, down to 0 x 0; for each, the background call
    // must record nothing at all.
    const std::pair<int, int> sizes[] = {{1, 20}, {20, 1}, {1, 1}, {0, 0}};
    for (const auto& [width, height] : sizes)
    {
        juce::TextButton button("OK");
        button.setBounds(0, 0, width, height);
        auto& log = startDrawing(width, height);
        lookAndFeel.drawButtonBackground(g(), button, juce::Colour(0xff4080c0), false, false);
        EXPECT_TRUE(log.getEntries().empty()) << width << " x " << height;
    }
}

TEST_F(DefaultLookAndFeelDrawing, ButtonBackgroundIsASquareRectangleWithALighterLowerEdge)
{
    const juce::Colour background(0xff4080c0);
    juce::TextButton button("OK");
    button.setBounds(0, 0, 60, 21);
    // Only the left edge is connected, yet points just inside both the top-left and bottom-right
    // corners are filled.
    button.setConnectedEdges(juce::Button::ConnectedOnLeft);

    struct Case
    {
        bool over, down;
        juce::Colour base;
    };
    // The base is the given colour at 0.9 saturation and 0.9 alpha; hovering contrasts it by 0.1
    // and pressing by 0.2 whether or not the mouse is over.
    const auto plain = background.withMultipliedSaturation(0.9f).withMultipliedAlpha(0.9f);
    const Case cases[] = {
        {false, false, plain},
        {true, false, plain.contrasting(0.1f)},
        {false, true, plain.contrasting(0.2f)},
        {true, true, plain.contrasting(0.2f)},
    };

    for (const auto& c : cases)
    {
        auto& log = startDrawing(60, 21);
        lookAndFeel.drawButtonBackground(g(), button, background, c.over, c.down);

        const auto& entries = log.getEntries();
        // Three paths in order: the gradient fill, a white highlight stroke and a black outline.
        ASSERT_EQ(entries.size(), 3u);
        for (const auto& entry : entries)
            EXPECT_EQ(entry.kind, Kind::path);
        // Square corners: a point just inside the corner is filled.
        EXPECT_TRUE(entries[0].path.contains(0.55f, 0.55f));
        EXPECT_TRUE(entries[0].path.contains(59.45f, 20.45f));

        // The fill: the outline (0.5, 0.5, 59, 20), a vertical gradient from brighter(0.2) at the
        // top to brighter(0.25) at y = 20.
        expectRectangle(entries[0].bounds, {0.5f, 0.5f, 59.0f, 20.0f});
        ASSERT_TRUE(entries[0].isGradient());
        const auto& gradient = *entries[0].fill.gradient;
        // The gradient runs down from y 0 to y 20 at x 0, one pixel short of the 21-pixel button
        // height.
        EXPECT_EQ(gradient.point1, juce::Point<float>(0.0f, 0.0f));
        EXPECT_EQ(gradient.point2, juce::Point<float>(0.0f, 20.0f));
        EXPECT_EQ(gradient.getColourAtPosition(0.0), c.base.brighter(0.2f));
        EXPECT_EQ(gradient.getColourAtPosition(1.0), c.base.brighter(0.25f));

        const float brightness = c.base.getBrightness();
        // The white stroke's alpha scales with the square of the base brightness, the black
        // stroke's with the base alpha only.
        EXPECT_EQ(entries[1].colour(),
                  juce::Colours::white.withAlpha(0.4f * c.base.getFloatAlpha() * brightness * brightness));
        EXPECT_EQ(entries[2].colour(), juce::Colours::black.withAlpha(0.4f * c.base.getFloatAlpha()));
        // The white stroke is shifted down by one pixel and squeezed to (h - 1.6) / h.
        EXPECT_GT(entries[1].bounds.getY(), entries[2].bounds.getY());
    }
}

TEST_F(DefaultLookAndFeelDrawing, DisabledButtonBackgroundIsFainter)
{
    const juce::Colour background(0xff4080c0);
    juce::TextButton button("OK");
    button.setBounds(0, 0, 60, 21);
    button.setEnabled(false);
    auto& log = startDrawing(60, 21);
    lookAndFeel.drawButtonBackground(g(), button, background, false, false);

    ASSERT_FALSE(log.getEntries().empty());
    // A disabled button uses alpha 0.5 in place of 0.9 before the same brighter(0.2) top of the
    // gradient.
    const auto base = background.withMultipliedSaturation(0.9f).withMultipliedAlpha(0.5f);
    EXPECT_EQ(log.getEntries().front().fill.gradient->getColourAtPosition(0.0), base.brighter(0.2f));
}

// ---------------------------------------------------------------------------------------------
// Alert windows

TEST_F(DefaultLookAndFeelDrawing, AlertWindowFontsAreBoldRobotMedium)
{
    // Title, message and general alert fonts are all bold Robot Medium, at 11.2, 19.6 and 14
    // pixels.
    const std::pair<juce::Font, float> fonts[] = {
        {lookAndFeel.getAlertWindowTitleFont(), 11.2f},
        {lookAndFeel.getAlertWindowMessageFont(), 19.6f},
        {lookAndFeel.getAlertWindowFont(), 14.0f},
    };
    for (const auto& [font, height] : fonts)
    {
        EXPECT_EQ(font.getTypefaceName(), "Robot Medium");
        EXPECT_FLOAT_EQ(font.getHeight(), height);
        EXPECT_TRUE(font.isBold());
        EXPECT_FALSE(font.isItalic());
        EXPECT_EQ(familyOf(font), "Roboto / Medium");
    }
}

TEST_F(DefaultLookAndFeelDrawing, AlertBoxEndsWithALightTriangleOverTheTopLeftCorner)
{
    // The window only supplies colours and size: drawAlertBox is called directly with a 280 x 100
    // text area and an empty layout, and the window's look-and-feel is cleared before the window
    // goes out of scope.
    juce::AlertWindow alert("Tarvik", "Message", juce::MessageBoxIconType::NoIcon);
    alert.setLookAndFeel(&lookAndFeel);
    alert.setColour(juce::AlertWindow::backgroundColourId, juce::Colour(0xff202020));
    alert.setColour(juce::AlertWindow::outlineColourId, juce::Colour(0xff808080));
    alert.setSize(301, 151);

    auto& log = startDrawing(301, 151);
    juce::TextLayout layout;
    lookAndFeel.drawAlertBox(g(), alert, {10, 10, 280, 100}, layout);
    alert.setLookAndFeel(nullptr);

    const auto& entries = log.getEntries();
    ASSERT_GE(entries.size(), 3u);
    // The framework's box: background, ..., outline.
    EXPECT_EQ(entries.front().colour(), juce::Colour(0xff202020));
    // The outline is the entry before last, a rectangle list in the outline colour.
    EXPECT_EQ(entries[entries.size() - 2].kind, Kind::rectangleList);
    EXPECT_EQ(entries[entries.size() - 2].colour(), juce::Colour(0xff808080));

    // Then (0, 0), (truncate(0.45 x 301) = 135, 0), (0, truncate(0.9 x 151) = 135).
    const auto& triangle = entries.back();
    EXPECT_EQ(triangle.kind, Kind::path);
    // A nearly transparent white; (1, 1) lies inside the triangle and (100, 100) lies beyond its
    // diagonal.
    EXPECT_EQ(triangle.colour(), juce::Colour(0x0CFFFFFF));
    expectRectangle(triangle.bounds, {0.0f, 0.0f, 135.0f, 135.0f});
    EXPECT_TRUE(triangle.path.contains(1.0f, 1.0f));
    EXPECT_FALSE(triangle.path.contains(100.0f, 100.0f));
}

// ---------------------------------------------------------------------------------------------
// Popup menus

TEST_F(DefaultLookAndFeelDrawing, PopupMenuBackgroundIsRoundedWithAFaintOutline)
{
    // At 90 x 200 the background is a rounded path whose corner leaves (0.5, 0.5) outside but (8,
    // 8) inside, followed by a four-rectangle outline in the text colour with its alpha lowered.
    lookAndFeel.setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xff303540));
    lookAndFeel.setColour(juce::PopupMenu::textColourId, juce::Colour(0xffe0e0e0));

    auto& log = startDrawing(90, 200);
    lookAndFeel.drawPopupMenuBackground(g(), 90, 200);

    const auto& entries = log.getEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, Kind::path);
    EXPECT_EQ(entries[0].colour(), juce::Colour(0xff303540));
    expectRectangle(entries[0].bounds, {0.0f, 0.0f, 90.0f, 200.0f});
    EXPECT_FALSE(hasOnlyStraightEdges(entries[0].path));
    EXPECT_FALSE(entries[0].path.contains(0.5f, 0.5f)); // rounded corner, size 8
    EXPECT_TRUE(entries[0].path.contains(8.0f, 8.0f));

    EXPECT_EQ(entries[1].kind, Kind::rectangleList);
    EXPECT_EQ(entries[1].colour(), juce::Colour(0x99e0e0e0));
    expectRectangle(entries[1].bounds, {0.0f, 0.0f, 90.0f, 200.0f});
    EXPECT_EQ(entries[1].rectangles.getNumRectangles(), 4);
}

// Fixture for single menu items: SetUp sets the text, highlight and highlighted-text colours on
// the look-and-feel, and drawItem draws one item into an image just large enough for its area and
// returns the recording.
class PopupMenuItem : public DefaultLookAndFeelDrawing
{
protected:
    void SetUp() override
    {
        DefaultLookAndFeelDrawing::SetUp();
        lookAndFeel.setColour(juce::PopupMenu::textColourId, textColour);
        lookAndFeel.setColour(juce::PopupMenu::highlightedBackgroundColourId, highlightColour);
        lookAndFeel.setColour(juce::PopupMenu::highlightedTextColourId, highlightedTextColour);
    }

    RecordingGraphicsContext& drawItem(juce::Rectangle<int> area, bool active, bool highlighted, bool ticked,
                                       const juce::String& text = "127", const juce::Colour* colour = nullptr)
    {
        auto& log = startDrawing(area.getRight(), area.getBottom());
        // The item is never a separator and never has a submenu; it gets an empty shortcut text,
        // no icon and the optional text colour.
        lookAndFeel.drawPopupMenuItem(g(), area, false, active, highlighted, ticked, false, text, {}, nullptr,
                                      colour);
        return log;
    }

    // Three distinct colours, so each expectation shows which one was applied.
    const juce::Colour textColour{0xffd0d0d0};
    const juce::Colour highlightColour{0xff3070b0};
    const juce::Colour highlightedTextColour{0xffffffff};
};

TEST_F(PopupMenuItem, HighlightIsRoundedAndInsetByFourPixelsLeftAndRight)
{
    auto& log = drawItem({0, 0, 120, 24}, true, true, false);

    const auto paths = log.entriesOf(Kind::path);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].colour(), highlightColour);
    // The highlight is the item less 4 pixels at each side and 1 at top and bottom: 120 x 24 gives
    // (4, 1, 112, 22).
    expectRectangle(paths[0].bounds, {4.0f, 1.0f, 112.0f, 22.0f});
    EXPECT_FALSE(hasOnlyStraightEdges(paths[0].path));

    const auto glyphs = log.entriesOf(Kind::glyph);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].colour(), highlightedTextColour);
}

TEST_F(PopupMenuItem, TextSitsRightOfAnEmptyIconColumnInRobotMedium)
{
    // r = (1, 1, 118, 22); the icon column takes 110 / 4 = 27, the right margin truncate(6.0) = 6;
    // dy = truncate(2.2) = 2: text box (28, 2, 85, 20).
    for (const bool ticked : {false, true})
    {
        auto& log = drawItem({0, 0, 120, 24}, true, false, ticked);

        EXPECT_TRUE(log.entriesOf(Kind::path).empty()) << "no highlight, no tick mark";
        const auto glyphs = log.entriesOf(Kind::glyph);
        ASSERT_EQ(glyphs.size(), 3u);
        const auto& font = glyphs[0].font;
        EXPECT_EQ(font.getTypefaceName(), "Robot Medium");
        // The text font is 0.65 of the item height, 15.6 pixels here.
        EXPECT_FLOAT_EQ(font.getHeight(), 0.65f * 24.0f);
        EXPECT_FALSE(font.isBold());
        EXPECT_EQ(familyOf(font), "Roboto / Medium");
        EXPECT_EQ(glyphs[0].colour(), textColour) << "active items are never faded";
        EXPECT_NEAR(glyphs[0].origin.x, 28.0f, 0.001f);
        EXPECT_NEAR(glyphs[0].origin.y, centredBaseline(font, 2.0f, 20.0f), 0.01f);
    }
}

TEST_F(PopupMenuItem, OnlyAnInactiveUntickedItemIsFaded)
{
    const juce::Colour given(0xff40ff40);
    struct Case
    {
        bool active, ticked;
        const juce::Colour* colour;
        juce::Colour expected;
    };
    // Fading to 0.3 alpha happens only for an inactive, unticked item, and it applies both to the
    // menu's text colour and to a colour passed in.
    const Case cases[] = {
        {false, false, nullptr, textColour.withMultipliedAlpha(0.3f)},
        {false, true, nullptr, textColour},
        {true, false, &given, given},
        {false, false, &given, given.withMultipliedAlpha(0.3f)},
    };
    for (const auto& c : cases)
    {
        auto& log = drawItem({0, 0, 120, 24}, c.active, false, c.ticked, "5", c.colour);
        const auto glyphs = log.entriesOf(Kind::glyph);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(glyphs[0].colour().getARGB(), c.expected.getARGB()) << c.active << c.ticked;
    }
}

TEST_F(PopupMenuItem, ANarrowItemNeverGetsANegativeHighlight)
{
    // A 6 x 1 item is smaller than the insets; any highlight path drawn must still have a width
    // and height of at least zero.
    auto& log = drawItem({0, 0, 6, 1}, true, true, false);
    for (const auto& entry : log.entriesOf(Kind::path))
    {
        EXPECT_GE(entry.bounds.getWidth(), 0.0f);
        EXPECT_GE(entry.bounds.getHeight(), 0.0f);
    }
}

TEST_F(DefaultLookAndFeelDrawing, IdealPopupItemSizeIsMeasuredInTheDefaultTypefaceOfHeight17)
{
    // With this look-and-feel as the default, the default typeface is Caviar Dreams.
    const juce::Font measured(17.0f);
    ASSERT_EQ(familyOf(measured), "Quicksand / Regular");

    int width = 0, height = 0;
    // The size comes from a 17-pixel font: height round(1.3 x 17) = 22 and width the text width
    // plus twice the height, 44; a standard height of 30 is used as given, adding 60.
    lookAndFeel.getIdealPopupMenuItemSize("127", false, 0, width, height);
    EXPECT_EQ(height, 22); // nearest(1.3 x 17)
    EXPECT_EQ(width, measured.getStringWidth("127") + 44);

    lookAndFeel.getIdealPopupMenuItemSize("127", false, 30, width, height);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(width, measured.getStringWidth("127") + 60);

    // A standard height of 20 limits the font to 20 / 1.3.
    lookAndFeel.getIdealPopupMenuItemSize("127", false, 20, width, height);
    EXPECT_EQ(height, 20);
    // The shrunk font also changes the measured text width, and twice the height adds 40.
    EXPECT_EQ(width, juce::Font(20.0f / 1.3f).getStringWidth("127") + 40);

    // Separators ignore the text: 50 wide and 10 high, or with a standard height of 25 half of it,
    // 12.
    lookAndFeel.getIdealPopupMenuItemSize("", true, 0, width, height);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 10);
    lookAndFeel.getIdealPopupMenuItemSize("", true, 25, width, height);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 12);
}

// ---------------------------------------------------------------------------------------------
// Combo boxes

// A desktop window that exists only for the tests: it reports itself focused, so a component
// inside it can take the keyboard focus without a display.
class FocusablePeer : public juce::ComponentPeer
{
public:
    FocusablePeer(juce::Component& owner, int windowStyleFlags) : juce::ComponentPeer(owner, windowStyleFlags)
    {
    }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible(bool) override {}
    void setTitle(const juce::String&) override {}
    // Bounds are only stored; localToGlobal and globalToLocal shift points by their position.
    void setBounds(const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal(juce::Point<float> p) override
    {
        return p + bounds.getPosition().toFloat();
    }
    juce::Point<float> globalToLocal(juce::Point<float> p) override
    {
        return p - bounds.getPosition().toFloat();
    }
    void setMinimised(bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon(const juce::Image&) override {}
    // Hit-testing uses the stored size at the origin, since points arrive in window coordinates.
    bool contains(juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains(p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop(bool) override { return false; }
    void toFront(bool) override {}
    void toBehind(juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}
    void repaint(const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha(float) override {}
    // Only the software renderer is offered.
    juce::StringArray getAvailableRenderingEngines() override { return {"Software Renderer"}; }

private:
    juce::Rectangle<int> bounds;
};

// A 200 x 100 top-level component that goes onto the desktop through FocusablePeer when
// constructed and leaves it when destroyed, so tests make one on the stack around the focus
// checks.
class FocusHost : public juce::Component
{
public:
    FocusHost()
    {
        setSize(200, 100);
        setVisible(true);
        addToDesktop(0);
    }
    ~FocusHost() override { removeFromDesktop(); }

    // Called by addToDesktop; the component owns the returned peer.
    juce::ComponentPeer* createNewPeer(int styleFlags, void*) override
    {
        return new FocusablePeer(*this, styleFlags);
    }
};

// Fixture with one 80 x 20 combo box in distinct colours, with red set as the focused-outline
// colour; draw() passes a 20 x 20 button area at x 60.
class ComboBoxDrawing : public DefaultLookAndFeelDrawing
{
protected:
    void SetUp() override
    {
        DefaultLookAndFeelDrawing::SetUp();
        box.setLookAndFeel(&lookAndFeel);
        box.setColour(juce::ComboBox::backgroundColourId, background);
        box.setColour(juce::ComboBox::outlineColourId, outline);
        box.setColour(juce::ComboBox::buttonColourId, button);
        box.setColour(juce::ComboBox::arrowColourId, arrow);
        box.setColour(juce::ComboBox::focusedOutlineColourId, juce::Colour(0xffff0000));
        box.setBounds(0, 0, 80, 20);
    }

    void TearDown() override
    {
        // The box's look-and-feel is cleared before the base tear-down, while lookAndFeel still
        // exists.
        box.setLookAndFeel(nullptr);
        DefaultLookAndFeelDrawing::TearDown();
    }

    RecordingGraphicsContext& draw(bool down = false)
    {
        auto& log = startDrawing(80, 20);
        lookAndFeel.drawComboBox(g(), 80, 20, down, 60, 0, 20, 20, box);
        return log;
    }

    const juce::Colour background{0xff101418};
    const juce::Colour outline{0xff505560};
    const juce::Colour button{0xff2080ff};
    const juce::Colour arrow{0xffeeeeee};
    juce::ComboBox box;
};

TEST_F(ComboBoxDrawing, UnfocusedBoxHasAOnePixelOutlineAndTwoArrows)
{
    auto& log = draw();
    const auto& entries = log.getEntries();
    ASSERT_GE(entries.size(), 3u);

    // Entries in order: the background rectangle, the outline as a rectangle list, and last the
    // arrow path.
    EXPECT_EQ(entries[0].kind, Kind::rectangle);
    EXPECT_EQ(entries[0].colour(), background);

    EXPECT_EQ(entries[1].kind, Kind::rectangleList);
    EXPECT_EQ(entries[1].colour(), outline);
    expectRectangle(entries[1].bounds, {0.0f, 0.0f, 80.0f, 20.0f});
    // Each outline rectangle is one pixel thick.
    for (const auto& r : entries[1].rectangles)
        EXPECT_EQ(juce::jmin(r.getWidth(), r.getHeight()), 1.0f);

    // The arrows come last: (bx + 0.3 bw .. bx + 0.7 bw) by (by + 0.25 bh .. by + 0.75 bh).
    const auto& arrows = entries.back();
    EXPECT_EQ(arrows.kind, Kind::path);
    EXPECT_EQ(arrows.colour(), arrow);
    // With the button at (60, 0, 20, 20) the arrows span 60 + 6 to 60 + 14 across and 5 to 15
    // down, giving (66, 5, 8, 10).
    expectRectangle(arrows.bounds, {66.0f, 5.0f, 8.0f, 10.0f});
    EXPECT_TRUE(arrows.path.contains(70.0f, 8.0f));
    EXPECT_TRUE(arrows.path.contains(70.0f, 12.0f));
    EXPECT_FALSE(arrows.path.contains(70.0f, 10.0f)); // the gap between them
}

TEST_F(ComboBoxDrawing, DisabledBoxDrawsNoArrows)
{
    box.setEnabled(false);
    auto& log = draw();
    // No entry may use the arrow colour at all.
    for (const auto& entry : log.getEntries())
        EXPECT_NE(entry.colour(), arrow);
}

TEST_F(ComboBoxDrawing, FocusedBoxDrawsItsTwoPixelOutlineInTheButtonColour)
{
    FocusHost host;
    host.addAndMakeVisible(box);
    box.grabKeyboardFocus();
    ASSERT_TRUE(box.hasKeyboardFocus(false));

    auto& log = draw();
    const auto& entries = log.getEntries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[1].kind, Kind::rectangleList);
    // A focused box gets a two-pixel outline in the button colour, not the red focused-outline
    // colour set in SetUp.
    EXPECT_EQ(entries[1].colour(), button);
    expectRectangle(entries[1].bounds, {0.0f, 0.0f, 80.0f, 20.0f});
    for (const auto& r : entries[1].rectangles)
        EXPECT_EQ(juce::jmin(r.getWidth(), r.getHeight()), 2.0f);

    // With the main panel's fully transparent button colour the outline leaves no trace.
    box.setColour(juce::ComboBox::buttonColourId, juce::Colours::transparentBlack);
    auto& transparent = draw();
    // The top-edge pixel at (40, 0) must keep the background colour, so the transparent outline
    // painted nothing over it.
    const auto pixel = image.getPixelAt(40, 0);
    EXPECT_EQ(transparent.getEntries()[1].colour().getAlpha(), 0);
    EXPECT_EQ(pixel.getARGB(), background.getARGB());

    // The box is detached before host is destroyed, because the fixture still owns it.
    host.removeChildComponent(&box);
}

TEST_F(ComboBoxDrawing, FontAndTextPosition)
{
    const auto font = lookAndFeel.getComboBoxFont(box);
    EXPECT_EQ(font.getTypefaceName(), "Robot Regular");
    EXPECT_FLOAT_EQ(font.getHeight(), 18.0f);
    EXPECT_FALSE(font.isBold());

    juce::Label label;
    lookAndFeel.positionComboBoxText(box, label);
    // The label gets bounds (1, 1, 63, 18) and a 26-pixel default sans-serif font, independent of
    // the 18-pixel Robot Regular combo font.
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(1, 1, 63, 18));
    EXPECT_EQ(label.getFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 26.0f);
    EXPECT_EQ(familyOf(label.getFont()), "Quicksand / Regular");
}

// ---------------------------------------------------------------------------------------------
// Labels

class LabelDrawing : public DefaultLookAndFeelDrawing
{
protected:
    // Labels are 120 x 20, hold "Hello" and use distinct background, text and outline colours.
    void SetUp() override
    {
        DefaultLookAndFeelDrawing::SetUp();
        label.setColour(juce::Label::backgroundColourId, background);
        label.setColour(juce::Label::textColourId, text);
        label.setColour(juce::Label::outlineColourId, outline);
        label.setBounds(0, 0, 120, 20);
        label.setText("Hello", juce::dontSendNotification);
    }

    RecordingGraphicsContext& draw()
    {
        auto& log = startDrawing(label.getWidth(), label.getHeight());
        lookAndFeel.drawLabel(g(), label);
        return log;
    }

    const juce::Colour background{0xff202428};
    const juce::Colour text{0xfff0e0d0};
    const juce::Colour outline{0xff6070a0};
    juce::Label label;
};

TEST_F(LabelDrawing, TwentyPixelLabelDrawsFromTwoWithHeightSixteenInRobotBold15)
{
    ASSERT_EQ(label.getBorderSize(), juce::BorderSize<int>(1, 5, 1, 5));

    // Top and bottom justification pin the text box: (5, 2, 110, 16).
    const std::pair<juce::Justification, float> placements[] = {
        {juce::Justification::topLeft, 2.0f},
        {juce::Justification::bottomLeft, 18.0f - 15.0f},
        {juce::Justification::centredLeft, 2.0f + 0.5f},
    };
    // The box top is truncate(1 + 0.09 x 18) = 2 and its height 18 - 2 = 16; the 15-pixel font's
    // top is then 2 for top, 18 - 15 = 3 for bottom and 2 + (16 - 15) / 2 = 2.5 for centred
    // justification.
    for (const auto& [justification, boxTop] : placements)
    {
        label.setJustificationType(justification);
        auto& log = draw();
        const auto glyphs = log.entriesOf(Kind::glyph);
        ASSERT_EQ(glyphs.size(), 5u);
        const auto& font = glyphs[0].font;
        EXPECT_EQ(font.getTypefaceName(), "Robot Bold");
        EXPECT_FLOAT_EQ(font.getHeight(), 15.0f);
        EXPECT_TRUE(font.isBold());
        EXPECT_EQ(familyOf(font), "Roboto / Bold");
        EXPECT_NEAR(glyphs[0].origin.x, 5.0f, 0.001f);
        EXPECT_NEAR(glyphs[0].origin.y, boxTop + font.getAscent(), 0.001f);
    }

    label.setJustificationType(juce::Justification::topRight);
    auto& log = draw();
    const auto glyphs = log.entriesOf(Kind::glyph);
    ASSERT_FALSE(glyphs.empty());
    // Right justification ends the text at the inner right edge, 120 - 5 = 115.
    EXPECT_NEAR(glyphs[0].origin.x + glyphs[0].font.getStringWidthFloat("Hello"), 115.0f, 0.01f);
}

TEST_F(LabelDrawing, TextBoxFollowsTheBorderAndDropsByNinePercentOfTheInnerHeight)
{
    // (height, border top/left/bottom/right) -> text box (x, y, width, height), font 0.75 x height
    struct Case
    {
        int height;
        juce::BorderSize<int> border;
        juce::Rectangle<float> box;
    };
    const Case cases[] = {
        // inner 98: truncate(1 + 8.82) = 9, height 98 - 9 = 89
        {100, {1, 5, 1, 5}, {5.0f, 9.0f, 110.0f, 89.0f}},
        // inner 30: truncate(4 + 2.7) = 6, height 30 - 6 = 24
        {40, {4, 2, 6, 3}, {2.0f, 6.0f, 115.0f, 24.0f}},
        // inner 20: truncate(0 + 1.8) = 1, height 19
        {20, {0, 0, 0, 0}, {0.0f, 1.0f, 120.0f, 19.0f}},
    };

    for (const auto& c : cases)
    {
        label.setBounds(0, 0, 120, c.height);
        label.setBorderSize(c.border);
        label.setText("Hi", juce::dontSendNotification);

        for (const bool atTop : {true, false})
        {
            label.setJustificationType(atTop ? juce::Justification::topLeft
                                             : juce::Justification::bottomLeft);
            auto& log = draw();
            const auto glyphs = log.entriesOf(Kind::glyph);
            ASSERT_EQ(glyphs.size(), 2u) << c.height;
            const auto& font = glyphs[0].font;
            // The font is 0.75 of the label height in each case, so a bottom-justified baseline is
            // the box bottom minus that height plus the ascent.
            EXPECT_FLOAT_EQ(font.getHeight(), 0.75f * static_cast<float>(c.height));
            EXPECT_NEAR(glyphs[0].origin.x, c.box.getX(), 0.001f) << c.height;
            // Bottom justification puts the text's top one font height above the box bottom.
            const float boxTop = atTop ? c.box.getY() : c.box.getBottom() - font.getHeight();
            EXPECT_NEAR(glyphs[0].origin.y, boxTop + font.getAscent(), 0.001f)
                << c.height << " top " << atTop;
        }
    }
}

TEST_F(LabelDrawing, FillTextAndOutlineColours)
{
    struct Case
    {
        bool enabled;
        float alpha;
    };
    for (const auto& c : {Case{true, 1.0f}, Case{false, 0.5f}})
    {
        label.setEnabled(c.enabled);
        auto& log = draw();
        const auto& entries = log.getEntries();
        ASSERT_GE(entries.size(), 3u);
        EXPECT_EQ(entries.front().kind, Kind::rectangle);
        EXPECT_EQ(entries.front().colour(), background);
        // Disabling halves the alpha of the text and of the outline, but the background is filled
        // as set.
        EXPECT_EQ(log.entriesOf(Kind::glyph).front().colour(), text.withMultipliedAlpha(c.alpha));
        EXPECT_EQ(entries.back().kind, Kind::rectangleList);
        EXPECT_EQ(entries.back().colour(), outline.withMultipliedAlpha(c.alpha));
        expectRectangle(entries.back().bounds, {0.0f, 0.0f, 120.0f, 20.0f});
    }
}

TEST_F(LabelDrawing, OwnFontDecidesOnlyTheNumberOfLines)
{
    label.setBounds(0, 0, 60, 20);
    label.setText(juce::String::repeatedString("The quick brown fox jumps over the lazy dog. ", 4).trim(),
                  juce::dontSendNotification);

    struct Drawn
    {
        std::set<float> baselines;
        std::set<float> heights;
    };
    // Every glyph is drawn in bold Robot Bold whatever font the label holds; the label's own font
    // height only sets the number of lines, the 16-pixel box height divided by it, rounded down.
    auto drawWithOwnFont = [&](float ownFontHeight)
    {
        label.setFont(juce::Font("BowlbyOne", ownFontHeight, juce::Font::plain));
        auto& log = draw();
        Drawn drawn;
        for (const auto& glyph : log.entriesOf(Kind::glyph))
        {
            EXPECT_EQ(glyph.font.getTypefaceName(), "Robot Bold");
            EXPECT_TRUE(glyph.font.isBold());
            drawn.baselines.insert(glyph.origin.y);
            drawn.heights.insert(glyph.font.getHeight());
        }
        return drawn;
    };

    // 16 / 15: one line, squeezed sideways, in the 15-pixel font.
    const auto oneLine = drawWithOwnFont(15.0f);
    EXPECT_EQ(oneLine.baselines.size(), 1u);
    EXPECT_EQ(oneLine.heights, std::set<float>{15.0f});

    // 16 / 5: up to three lines (the framework shrinks the font to fit the lines it uses).
    const auto severalLines = drawWithOwnFont(5.0f);
    EXPECT_GT(severalLines.baselines.size(), 1u);
    EXPECT_LE(severalLines.baselines.size(), 3u);
}

TEST_F(LabelDrawing, WhileEditedOnlyTheOutlineIsDrawn)
{
    FocusHost host;
    host.addAndMakeVisible(label);
    label.setEditable(true);
    label.showEditor();
    ASSERT_TRUE(label.isBeingEdited());

    auto& log = draw();
    // While the editor is open no text is drawn and the outline is still the last entry.
    EXPECT_TRUE(log.entriesOf(Kind::glyph).empty());
    ASSERT_FALSE(log.getEntries().empty());
    EXPECT_EQ(log.getEntries().back().colour(), outline);

    // Disabled while edited, no colour is chosen: the frame comes in whatever colour was in effect.
    label.setEnabled(false);
    ASSERT_TRUE(label.isBeingEdited());
    auto& disabled = draw();
    ASSERT_FALSE(disabled.getEntries().empty());
    EXPECT_EQ(disabled.getEntries().back().colour(), juce::Colours::black);

    // The editor is closed and the label detached before host goes out of scope, since the fixture
    // owns the label.
    label.hideEditor(true);
    host.removeChildComponent(&label);
}

// ---------------------------------------------------------------------------------------------
// Corner resizer

TEST_F(DefaultLookAndFeelDrawing, CornerResizerDrawsFourPairsOfLines)
{
    auto& log = startDrawing(24, 24);
    lookAndFeel.drawCornerResizer(g(), 24, 24, false, false);

    const auto& entries = log.getEntries();
    ASSERT_EQ(entries.size(), 8u);
    // Each line is 0.05 of the size thick, 1.2 pixels at 24; the four pairs start at 0, 0.3, 0.6
    // and 0.9 of the size, and each dark line is shifted one thickness past its light partner.
    const float t = 0.05f * 24.0f;
    const float steps[] = {0.0f, 0.3f, 0.6f, 0.90000004f};

    // Entries alternate light then dark for each pair.
    for (size_t pair = 0; pair < 4; ++pair)
    {
        const auto& light = entries[2 * pair];
        const auto& dark = entries[2 * pair + 1];
        EXPECT_EQ(light.kind, Kind::path);
        EXPECT_EQ(dark.kind, Kind::path);
        // The light and dark lines share one colour and differ only in alpha.
        EXPECT_EQ(light.colour(), juce::Colour(0xeee9e2e9)) << pair;
        EXPECT_EQ(dark.colour(), juce::Colour(0xffe9e2e9)) << pair;

        // Each is a 45-degree line of thickness t: its ends stick out by t / 2 / sqrt(2) sideways.
        const float i = steps[pair];
        // 1.2 x 0.5 x 0.7071, about 0.42 pixels, added at both ends, which reach one pixel past
        // the 24-pixel side.
        const float overhang = t * 0.5f * std::sqrt(0.5f);
        expectRectangle(light.bounds,
                        juce::Rectangle<float>::leftTopRightBottom(24.0f * i - overhang, 24.0f * i - overhang,
                                                                   25.0f + overhang, 25.0f + overhang),
                        0.01f);
        expectRectangle(dark.bounds,
                        juce::Rectangle<float>::leftTopRightBottom(24.0f * i + t - overhang,
                                                                   24.0f * i + t - overhang, 25.0f + overhang,
                                                                   25.0f + overhang),
                        0.01f);
    }
}

TEST_F(DefaultLookAndFeelDrawing, CornerResizerThicknessFollowsTheSmallerSide)
{
    auto& log = startDrawing(10, 40);
    // On 10 x 40 the thickness comes from the smaller side, 0.05 x 10 = 0.5; the bounds are
    // compared with a path stroked the same way.
    lookAndFeel.drawCornerResizer(g(), 10, 40, true, true);
    const auto& entries = log.getEntries();
    ASSERT_EQ(entries.size(), 8u);
    // The first light line runs from (0, 41) to (11, 0) with thickness 0.5.
    const juce::Line<float> line(0.0f, 41.0f, 11.0f, 0.0f);
    juce::Path expected;
    expected.addLineSegment(line, 0.5f);
    expectRectangle(entries[0].bounds, expected.getBounds(), 0.001f);
}

} // namespace
