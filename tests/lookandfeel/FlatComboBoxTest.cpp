/*
 * Tests for the flat combo-box look-and-feel, which draw boxes and popup menu items onto a
 * recording canvas and check pixels, recorded paths and glyphs. The fixture installs the editor's
 * default look-and-feel, clears the typeface cache, gives the flat look-and-feel fixed colours,
 * and undoes the global state in TearDown. drawBox and drawItem each call startDrawing with the
 * size they need and hand back the log it returns. pathsOf and glyphExtent summarise that log. One
 * test uses no fixture and compares the flat look-and-feel with the framework's V2 and V3
 * look-and-feels.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"

#include "lookandfeel/CustomLookAndFeel_dial1.h"
#include "lookandfeel/Tarvik_CLAF_FlatComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
using Kind = RecordingGraphicsContext::Kind;
using Entry = RecordingGraphicsContext::Entry;

// The colours the fixture sets on the flat look-and-feel; expected pixels and glyph colours are
// compared against these exact values.
const juce::Colour comboBackground{0xff9f9f9f};
const juce::Colour comboText{0xff363636};
const juce::Colour menuText{0xff393939};
const juce::Colour highlightBackground{0xff2583c2};
const juce::Colour highlightedText{0xffeeeeee};

// The flat look-and-feel with the colours its owners give it, drawn while the editor's default
// look-and-feel is installed (it decides the typefaces), into a fresh image with a log.
class FlatComboBoxDrawing : public ::testing::Test, protected widgettest::DrawingCanvas
{
protected:
    void SetUp() override
    {
        // Installing the default first and then clearing the cache means every face cached during
        // the test is resolved through this default's table, not a face left by an earlier test.
        juce::LookAndFeel::setDefaultLookAndFeel(&defaultLookAndFeel);
        juce::Typeface::clearTypefaceCache();
        lookAndFeel.setColour(juce::ComboBox::backgroundColourId, comboBackground);
        lookAndFeel.setColour(juce::ComboBox::textColourId, comboText);
        lookAndFeel.setColour(juce::PopupMenu::textColourId, menuText);
        lookAndFeel.setColour(juce::PopupMenu::highlightedBackgroundColourId, highlightBackground);
        lookAndFeel.setColour(juce::PopupMenu::highlightedTextColourId, highlightedText);
    }

    void TearDown() override
    {
        // The default is a fixture member destroyed after this runs, so the global pointer must be
        // cleared first or it would dangle into the next test.
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    // The button is a square the height of the box at its right edge; a 120 x 20 box gets the
    // button area (100, 0, 20, 20).
    RecordingGraphicsContext& drawBox(juce::ComboBox& box)
    {
        box.setLookAndFeel(&lookAndFeel);
        auto& log = startDrawing(box.getWidth(), box.getHeight());
        const int buttonWidth = box.getHeight();
        lookAndFeel.drawComboBox(*graphics, box.getWidth(), box.getHeight(), false,
                                 box.getWidth() - buttonWidth, 0, buttonWidth, box.getHeight(), box);
        // Detaching afterwards means the box no longer holds a pointer to the fixture's
        // look-and-feel once drawing is done.
        box.setLookAndFeel(nullptr);
        return log;
    }

    // The canvas reaches the area's right and bottom edges, so an area not at the origin still
    // lies inside it; no shortcut text, icon or text colour is passed.
    RecordingGraphicsContext& drawItem(juce::Rectangle<int> area, bool separator, bool active,
                                       bool highlighted, bool ticked, bool subMenu, const juce::String& text)
    {
        auto& log = startDrawing(area.getRight(), area.getBottom());
        lookAndFeel.drawPopupMenuItem(*graphics, area, separator, active, highlighted, ticked, subMenu, text,
                                      {}, nullptr, nullptr);
        return log;
    }

    CustomLookAndFeel_dial1 defaultLookAndFeel;
    Tarvik_CLAF_FlatComboBox lookAndFeel;
};

std::vector<Entry> pathsOf(const RecordingGraphicsContext& log)
{
    return log.entriesOf(Kind::path);
}

// Union of all glyph bounds, with the first glyph's bounds seeding the extent; an empty list gives
// an empty rectangle.
juce::Rectangle<float> glyphExtent(const std::vector<Entry>& glyphs)
{
    juce::Rectangle<float> extent;
    for (const auto& glyph : glyphs)
        extent = extent.isEmpty() ? glyph.bounds : extent.getUnion(glyph.bounds);
    return extent;
}

// ---------------------------------------------------------------------------------------------
// Combo boxes

TEST_F(FlatComboBoxDrawing, BoxIsFlatWithADarkerBottomRowAndTheArrowInTheBoxTextColour)
{
    juce::ComboBox box;
    box.setBounds(0, 0, 120, 20);
    // The box's own background colour plays no part; its text colour draws the arrow.
    box.setColour(juce::ComboBox::backgroundColourId, juce::Colour(0xffff0000));
    box.setColour(juce::ComboBox::textColourId, juce::Colour(0xff102030));
    auto& log = drawBox(box);

    // 0x9f times 2/3, truncated: 0x6a.
    const juce::Colour darkened(0xff6a6a6a);
    EXPECT_EQ(comboBackground.darker(0.5f), darkened);
    // Left edge, middle and right edge: rows 0 through 18 keep the background and only the last
    // row, 19, is darkened.
    for (int x : {0, 50, 119})
    {
        EXPECT_EQ(image.getPixelAt(x, 0), comboBackground) << x;
        EXPECT_EQ(image.getPixelAt(x, 18), comboBackground) << x;
        EXPECT_EQ(image.getPixelAt(x, 19), darkened) << x;
    }

    // The arrow over the button area (100, 0, 20, 20): tip (110, 13), corners (114, 9), (106, 9).
    const auto paths = pathsOf(log);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].colour(), juce::Colour(0xff102030));
    // The corners (106, 9) and (114, 9) and the tip (110, 13) give a box 8 wide and 4 high.
    EXPECT_EQ(paths[0].bounds, juce::Rectangle<float>(106.0f, 9.0f, 8.0f, 4.0f));
    EXPECT_EQ(image.getPixelAt(110, 10), juce::Colour(0xff102030));
    // No outline anywhere.
    EXPECT_EQ(log.entriesOf(Kind::rectangleList).size(), 0u);
}

// In a box one pixel high the darker bottom row is the whole box, and the button is 1 x 1 at x =
// 29.
TEST_F(FlatComboBoxDrawing, OnePixelHighBoxIsAllDarkAndDisabledArrowFades)
{
    juce::ComboBox thin;
    thin.setBounds(0, 0, 30, 1);
    drawBox(thin);
    for (int x : {0, 15, 28}) // left of the arrow in (29, 0, 1, 1)
        EXPECT_EQ(image.getPixelAt(x, 0), juce::Colour(0xff6a6a6a)) << x;

    juce::ComboBox box;
    box.setBounds(0, 0, 80, 24);
    box.setEnabled(false);
    auto& log = drawBox(box);
    const auto paths = pathsOf(log);
    ASSERT_EQ(paths.size(), 1u);
    // Disabling multiplies only the arrow's alpha by 0.3 and leaves the fill unchanged.
    EXPECT_EQ(paths[0].colour(), comboText.withMultipliedAlpha(0.3f));
    // The background is the same as when enabled.
    EXPECT_EQ(image.getPixelAt(5, 5), comboBackground);
    EXPECT_EQ(image.getPixelAt(5, 23), juce::Colour(0xff6a6a6a));
}

TEST_F(FlatComboBoxDrawing, TextLabelSitsLeftOfTheButtonInBoldRobotMedium)
{
    juce::ComboBox box;
    box.setBounds(0, 0, 150, 25);
    juce::Label label;
    lookAndFeel.positionComboBoxText(box, label);
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(1, 1, 128, 23));
    const auto font = label.getFont();
    EXPECT_EQ(font.getTypefaceName(), "Robot Medium");
    EXPECT_TRUE(font.isBold());
    // The label font is 68% of the box height: 0.68 x 25 = 17 pixels.
    EXPECT_FLOAT_EQ(font.getHeight(), 0.68f * 25.0f);
    EXPECT_EQ(lookAndFeel.getComboBoxFont(box), font);

    // The caller owns the returned label, so it goes into a unique_ptr.
    std::unique_ptr<juce::Label> textBox(lookAndFeel.createComboBoxTextBox(box));
    ASSERT_NE(textBox, nullptr);
    EXPECT_TRUE(textBox->getName().isEmpty());
    EXPECT_TRUE(textBox->getText().isEmpty());
}

TEST_F(FlatComboBoxDrawing, PopupOfABoxKeepsTheSelectedItemInViewWithoutHighlightingIt)
{
    juce::ComboBox box;
    box.setBounds(0, 0, 90, 20);
    box.addItem("one", 1);
    box.addItem("two", 2);
    box.setSelectedId(2, juce::dontSendNotification);
    juce::Label label;
    label.setBounds(0, 0, 60, 18);
    // Both look-and-feels that draw combo boxes: this one and the editor's default.
    for (juce::LookAndFeel* drawing : {static_cast<juce::LookAndFeel*>(&lookAndFeel),
                                       static_cast<juce::LookAndFeel*>(&defaultLookAndFeel)})
    {
        // Item 2 must be scrolled into view, yet the initially selected id is 0, so nothing starts
        // highlighted; the minimum width is the box's 90 and the item height is the label's 18.
        const auto options = drawing->getOptionsForComboBoxPopupMenu(box, label);
        EXPECT_EQ(options.getTargetComponent(), &box);
        EXPECT_EQ(options.getItemThatMustBeVisible(), 2);
        EXPECT_EQ(options.getInitiallySelectedItemId(), 0);
        EXPECT_EQ(options.getMinimumWidth(), 90);
        EXPECT_EQ(options.getMaximumNumColumns(), 1);
        EXPECT_EQ(options.getStandardItemHeight(), 18);
    }
}

// Colours are checked against V3 and fonts and item sizes against V2; standard heights of 0, 23
// and 12 cover the zero case and values above and below the font's 17 pixels.
TEST(FlatComboBox, SetsNoColoursAndSizesMenusAsTheFrameworkDoes)
{
    Tarvik_CLAF_FlatComboBox flat;
    juce::LookAndFeel_V3 v3;
    juce::LookAndFeel_V2 v2;
    for (int id : {static_cast<int>(juce::ComboBox::backgroundColourId),
                   static_cast<int>(juce::ComboBox::textColourId),
                   static_cast<int>(juce::PopupMenu::backgroundColourId),
                   static_cast<int>(juce::PopupMenu::highlightedBackgroundColourId)})
        EXPECT_EQ(flat.findColour(id), v3.findColour(id)) << id;

    EXPECT_EQ(flat.getPopupMenuFont(), v2.getPopupMenuFont());
    EXPECT_FLOAT_EQ(flat.getPopupMenuFont().getHeight(), 17.0f);
    for (const bool separator : {false, true})
        for (const int standardHeight : {0, 23, 12})
        {
            int flatWidth = 0, flatHeight = 0, frameworkWidth = 0, frameworkHeight = 0;
            flat.getIdealPopupMenuItemSize("Wobble", separator, standardHeight, flatWidth, flatHeight);
            v2.getIdealPopupMenuItemSize("Wobble", separator, standardHeight, frameworkWidth,
                                         frameworkHeight);
            EXPECT_EQ(flatWidth, frameworkWidth) << separator << " " << standardHeight;
            EXPECT_EQ(flatHeight, frameworkHeight) << separator << " " << standardHeight;
        }
}

// ---------------------------------------------------------------------------------------------
// Popup menu items

TEST_F(FlatComboBoxDrawing, SeparatorIsTwoLinesAcrossTheMiddle)
{
    // The plug-in menu's separators are 10 pixels high: the lines lie at y = 4 and y = 5.
    auto& log = drawItem({0, 0, 200, 10}, true, true, false, false, false, {});
    // Only two entries are recorded: one per line, with no fill and no text.
    EXPECT_EQ(log.getEntries().size(), 2u);
    for (int x : {5, 100, 194})
    {
        EXPECT_EQ(image.getPixelAt(x, 3), juce::Colours::transparentBlack) << x;
        // The upper line is fainter (alpha 0x33) than the lower one (alpha 0x44).
        EXPECT_EQ(image.getPixelAt(x, 4), juce::Colour(0x33000000)) << x;
        EXPECT_EQ(image.getPixelAt(x, 5), juce::Colour(0x44000000)) << x;
        EXPECT_EQ(image.getPixelAt(x, 6), juce::Colours::transparentBlack) << x;
    }
    // The lines stop 5 pixels short of each end, so they cover only x = 5 to 194.
    EXPECT_EQ(image.getPixelAt(4, 4), juce::Colours::transparentBlack);
    EXPECT_EQ(image.getPixelAt(195, 4), juce::Colours::transparentBlack);
}

TEST_F(FlatComboBoxDrawing, HighlightedItemFillsASquareInsetByOnePixel)
{
    // The fill covers (1, 1) to (148, 21); the item's outer corners stay transparent.
    auto& log = drawItem({0, 0, 150, 23}, false, true, true, false, false, "Acid");
    EXPECT_EQ(image.getPixelAt(1, 1), highlightBackground);
    EXPECT_EQ(image.getPixelAt(148, 21), highlightBackground);
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colours::transparentBlack);
    EXPECT_EQ(image.getPixelAt(149, 22), juce::Colours::transparentBlack);

    const auto glyphs = log.entriesOf(Kind::glyph);
    // Four glyphs, one for each letter of "Acid".
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs.front().colour(), highlightedText);
    const auto& font = glyphs.front().font;
    EXPECT_EQ(font.getTypefaceName(), "Robot Medium");
    EXPECT_TRUE(font.isBold());
    // The item font is 65% of the item height: 0.65 x 23 = 14.95 pixels.
    EXPECT_FLOAT_EQ(font.getHeight(), 0.65f * 23.0f);
    // A ticked item draws no mark: nothing but the fill and the text.
    EXPECT_EQ(pathsOf(log).size(), 0u);
}

TEST_F(FlatComboBoxDrawing, ItemTextStartsAfterTheIconColumnAndFadesOnlyWhenInactiveAndUnticked)
{
    struct Case
    {
        bool active, ticked;
        float alpha;
    };
    // Only the inactive, unticked case fades, to alpha 0.3; a tick keeps an inactive item at full
    // alpha.
    const Case cases[] = {{true, false, 1.0f}, {false, false, 0.3f}, {false, true, 1.0f}, {true, true, 1.0f}};
    for (const auto& c : cases)
    {
        // Labels each failure with the case as two digits, for example "01" for inactive and
        // ticked.
        SCOPED_TRACE(juce::String(static_cast<int>(c.active)) + juce::String(static_cast<int>(c.ticked)));
        auto& log = drawItem({0, 0, 160, 20}, false, c.active, false, c.ticked, false, "Init");
        const auto glyphs = log.entriesOf(Kind::glyph);
        ASSERT_EQ(glyphs.size(), 4u);
        // The alpha is replaced rather than multiplied, so menuText keeps its colour with the
        // case's alpha.
        EXPECT_EQ(glyphs.front().colour(), menuText.withAlpha(c.alpha));
        // r = (1, 1, 158, 18); the icon column takes (5 x 18) / 4 = 22 pixels: the text starts at 23.
        EXPECT_NEAR(glyphs.front().origin.x, 23.0f, 1.5f);
    }
}

TEST_F(FlatComboBoxDrawing, SubmenuArrowAtTheRightThenAMarginBeforeTheText)
{
    const juce::Rectangle<int> area(0, 0, 200, 23);
    auto& log = drawItem(area, false, true, false, false, true,
                         "A folder name long enough to be squeezed into its room");
    // The arrow's height is 60% of the ascent of the framework's default 17-pixel font, and its
    // width is 60% of that height.
    const float a = 0.6f * juce::Font(17.0f).getAscent();
    // r = (1, 1, 198, 21): the arrow strip is the rightmost trunc(a) pixels, centred on y = 11.
    const float x = static_cast<float>(199 - static_cast<int>(a));
    const auto paths = pathsOf(log);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].colour(), menuText);
    EXPECT_NEAR(paths[0].bounds.getX(), x, 1e-4f);
    EXPECT_NEAR(paths[0].bounds.getWidth(), 0.6f * a, 1e-4f);
    EXPECT_NEAR(paths[0].bounds.getCentreY(), 11.0f, 1e-4f);
    EXPECT_NEAR(paths[0].bounds.getHeight(), a, 1e-4f);

    // 5% of 200 = 10 pixels before the text ends.
    const auto glyphs = log.entriesOf(Kind::glyph);
    ASSERT_FALSE(glyphs.empty());
    // Allows half a pixel for glyph bounds that reach past the text's nominal right edge.
    EXPECT_LE(glyphExtent(glyphs).getRight(), x - 10.0f + 0.5f);
}

TEST_F(FlatComboBoxDrawing, ItemTextSitsInTheLowerPartOfTheItem)
{
    // r.height = 28: dy = 2, so the line box is (.., 2, .., 26), counted from the item's top.
    auto& log = drawItem({0, 0, 180, 30}, false, true, false, false, false, "Wobble");
    const auto glyphs = log.entriesOf(Kind::glyph);
    ASSERT_FALSE(glyphs.empty());
    const auto font = glyphs.front().font;
    // The text is centred vertically in the 24-pixel line box starting at y = 2, and the baseline
    // sits one ascent below the top of the text.
    const float baseline = 2.0f + (26.0f - font.getHeight()) / 2.0f + font.getAscent();
    EXPECT_NEAR(glyphs.front().origin.y, baseline, 0.01f);
}
} // namespace
