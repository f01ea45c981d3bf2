/*
 * Checks how typefaces are found for fonts. Every embedded font must load and report its own
 * family and style, and the Arrows font must hold a similar arrow on every letter. The two
 * look-and-feels must map typeface names to embedded fonts only on an exact, whole and
 * case-sensitive match, each with its own fallback. Every check reads the family and style back
 * from the typeface the framework built, through faceNameOf, so a wrong table entry fails as a
 * readable family/style mismatch. Style flags, height, scale and kerning are shown to change
 * nothing, and every lookup returns a new typeface object.
 */
#include <gtest/gtest.h>

#include "lookandfeel/CustomLookAndFeel_dial1.h"
#include "lookandfeel/EmbeddedFonts.h"
#include "lookandfeel/VornCLAF_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace
{

// A font as its own naming table identifies it, read back from the typeface the framework made.
struct FaceName
{
    std::string family;
    std::string style;
};

bool operator==(const FaceName& a, const FaceName& b)
{
    return a.family == b.family && a.style == b.style;
}

std::ostream& operator<<(std::ostream& out, const FaceName& face)
{
    return out << face.family << " / " << face.style;
}

FaceName faceNameOf(const juce::Typeface::Ptr& typeface)
{
    if (typeface == nullptr)
        return {"<none>", ""};
    return {typeface->getName().toStdString(), typeface->getStyle().toStdString()};
}

// These are the names the font files report for themselves. They differ from the keys the
// look-and-feels look up, which are "Robot ..." and run-together names such as "BowlbyOne".
const FaceName robotoBold{"Roboto", "Bold"};
const FaceName robotoMedium{"Roboto", "Medium"};
const FaceName robotoRegular{"Roboto", "Regular"};
const FaceName robotoBlack{"Roboto", "Black"};
const FaceName robotoBoldItalic{"Roboto", "Bold Italic"};
const FaceName robotoThin{"Roboto", "Thin"};
const FaceName dseg7ClassicBold{"DSEG7 Classic", "Bold"};
const FaceName dseg14ClassicMini{"DSEG14 Classic Mini", "Regular"};
const FaceName arrows{"Arrows", "Regular"};
const FaceName bowlbyOne{"Bowlby One", "Regular"};
const FaceName luckiestGuy{"Luckiest Guy", "Regular"};
const FaceName caviarDreams{"Quicksand", "Regular"}; // stands in for Caviar Dreams

// One lookup: the typeface name and style flags put into a juce::Font, and the face the
// look-and-feel must answer with.
struct LookupCase
{
    const char* typefaceName;
    int style;
    FaceName expected;
};

std::string describe(const LookupCase& c)
{
    return "typeface name \"" + std::string(c.typefaceName) + "\", style flags " + std::to_string(c.style);
}

TEST(TypefaceLookup, EveryEmbeddedFontLoadsAndNamesItsFamilyAndStyle)
{
    using namespace TarvikEmbeddedFonts;
    // Each embedded-font accessor is paired with the face it must produce. The size check above
    // 1000 bytes catches an empty or cut-short blob before the name is compared.
    const std::pair<FontData (*)(), FaceName> fonts[] = {
        {TarvikEmbeddedFonts::robotoBold, robotoBold},
        {TarvikEmbeddedFonts::robotoMedium, robotoMedium},
        {TarvikEmbeddedFonts::robotoRegular, robotoRegular},
        {TarvikEmbeddedFonts::robotoBlack, robotoBlack},
        {TarvikEmbeddedFonts::robotoBoldItalic, robotoBoldItalic},
        {TarvikEmbeddedFonts::robotoThin, robotoThin},
        {TarvikEmbeddedFonts::dseg7ClassicBold, dseg7ClassicBold},
        {TarvikEmbeddedFonts::dseg14ClassicMiniRegular, dseg14ClassicMini},
        {TarvikEmbeddedFonts::arrows, arrows},
        {TarvikEmbeddedFonts::bowlbyOne, bowlbyOne},
        {TarvikEmbeddedFonts::luckiestGuy, luckiestGuy},
        {TarvikEmbeddedFonts::caviarDreams, caviarDreams},
    };

    for (const auto& [font, expected] : fonts)
    {
        const auto data = font();
        EXPECT_GT(data.size, 1000) << expected;
        EXPECT_EQ(faceNameOf(createTypeface(data)), expected);
    }
}

TEST(TypefaceLookup, ArrowsHasAnArrowOnEveryLetter)
{
    // Outlines come in units of the face's height (ascent plus descent, 1000 font units here), y
    // growing downwards. Every arrow is drawn about (400, 300) font units and spans up to about 620.
    const auto typeface = TarvikEmbeddedFonts::createTypeface(TarvikEmbeddedFonts::arrows());
    const juce::String letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    for (const auto letter : letters)
    {
        juce::Path outline;
        // ASSERT stops at the first letter without an outline, since bounds of nothing would make
        // the checks below meaningless. The 400 and 300 font units become 0.4 and -0.3 here: the
        // outline is in fractions of the height, and the arrows sit above the baseline at y = 0. A
        // longer side between 0.4 and 0.63 rejects any glyph much smaller or larger than an arrow.
        ASSERT_TRUE(typeface->getOutlineForGlyph(static_cast<int>(letter), outline));
        const auto bounds = outline.getBounds();
        const auto label = juce::String::charToString(letter);
        EXPECT_NEAR(bounds.getCentreX(), 0.4f, 0.1f) << label;
        EXPECT_NEAR(bounds.getCentreY(), -0.3f, 0.1f) << label;
        EXPECT_GE(juce::jmax(bounds.getWidth(), bounds.getHeight()), 0.4f) << label;
        EXPECT_LE(juce::jmax(bounds.getWidth(), bounds.getHeight()), 0.63f) << label;
    }

    // Right-pointing shapes as drawn: a block arrow on "C", a triangle on "K", a thin arrow on "c".
    const std::pair<char, juce::Rectangle<float>> shapes[] = {
        {'C', {0.1f, -0.52f, 0.6f, 0.44f}},
        {'K', {0.2f, -0.55f, 0.45f, 0.5f}},
        {'c', {0.1f, -0.45f, 0.6f, 0.3f}},
    };
    // These three glyphs are pinned to a thousandth of the height, so any change to their outlines
    // fails here even if the letter still holds something arrow-sized.
    for (const auto& [letter, expected] : shapes)
    {
        juce::Path outline;
        typeface->getOutlineForGlyph(letter, outline);
        const auto bounds = outline.getBounds();
        EXPECT_NEAR(bounds.getX(), expected.getX(), 0.001f) << letter;
        EXPECT_NEAR(bounds.getY(), expected.getY(), 0.001f) << letter;
        EXPECT_NEAR(bounds.getWidth(), expected.getWidth(), 0.001f) << letter;
        EXPECT_NEAR(bounds.getHeight(), expected.getHeight(), 0.001f) << letter;
    }
}

TEST(TypefaceLookup, WidgetBaseTableMatchesWholeNamesExactlyAndFallsBackToLuckiestGuy)
{
    // Each key maps to one face. The key "DSEG7ClassicMini Regular" yields the DSEG7 Classic Bold
    // face, and the test holds the table to that.
    const LookupCase cases[] = {
        {"Robot Bold", juce::Font::plain, robotoBold},
        {"Robot Black", juce::Font::plain, robotoBlack},
        {"Robot Medium", juce::Font::plain, robotoMedium},
        {"Robot Regular", juce::Font::plain, robotoRegular},
        {"Robot Bold Italic", juce::Font::plain, robotoBoldItalic},
        {"DSEG7ClassicMini Regular", juce::Font::plain, dseg7ClassicBold},
        {"DSEG14ClassicMini Regular", juce::Font::plain, dseg14ClassicMini},
        {"Arrows", juce::Font::plain, arrows},
        {"BowlbyOne", juce::Font::plain, bowlbyOne},
        // Style plays no part: a bold "Robot Medium" is still Medium, an italic "Robot Bold" still upright.
        {"Robot Medium", juce::Font::bold, robotoMedium},
        {"Robot Bold", juce::Font::bold | juce::Font::italic, robotoBold},
        {"Robot Regular", juce::Font::italic, robotoRegular},
        // Anything but an exact, whole, case-sensitive match gets the fallback.
        {"robot bold", juce::Font::plain, luckiestGuy},
        {"ROBOT MEDIUM", juce::Font::plain, luckiestGuy},
        {"Robot Bold ", juce::Font::plain, luckiestGuy},
        {" Robot Bold", juce::Font::plain, luckiestGuy},
        {"Arrows ", juce::Font::plain, luckiestGuy},
        {"Robot", juce::Font::plain, luckiestGuy},
        {"Bowlby One", juce::Font::plain, luckiestGuy},
        {"Roboto Bold", juce::Font::plain, luckiestGuy},
        {"DSEG7Classic-Bold", juce::Font::plain, luckiestGuy},
        {"Robot Thin", juce::Font::plain, luckiestGuy}, // only in the default look-and-feel's table
        {"", juce::Font::plain, luckiestGuy},
        {"<Sans-Serif>", juce::Font::plain, luckiestGuy},
    };

    // The look-and-feel is built once and queried for every case, so one lookup cannot change the
    // answer to a later one without failing that later case.
    VornCLAF_Base lookAndFeel;
    for (const auto& c : cases)
    {
        const juce::Font font(c.typefaceName, 20.0f, c.style);
        EXPECT_EQ(faceNameOf(lookAndFeel.getTypefaceForFont(font)), c.expected) << describe(c);
    }
}

TEST(TypefaceLookup, DefaultLookAndFeelTableMatchesWholeNamesExactlyAndFallsBackToCaviarDreams)
{
    // Style flags are varied on names that are known; unknown names and near misses all come back
    // as the fallback face.
    const LookupCase cases[] = {
        {"Robot Bold", juce::Font::plain, robotoBold},
        {"Robot Medium", juce::Font::plain, robotoMedium},
        {"Robot Regular", juce::Font::plain, robotoRegular},
        {"Robot Thin", juce::Font::plain, robotoThin},
        {"BowlbyOne", juce::Font::plain, bowlbyOne},
        {"Robot Medium", juce::Font::bold, robotoMedium},
        {"Robot Bold", juce::Font::bold, robotoBold},
        {"Robot Thin", juce::Font::bold | juce::Font::italic, robotoThin},
        // Names only the widget base knows.
        {"Robot Black", juce::Font::plain, caviarDreams},
        {"Robot Bold Italic", juce::Font::plain, caviarDreams},
        {"DSEG7ClassicMini Regular", juce::Font::plain, caviarDreams},
        {"DSEG14ClassicMini Regular", juce::Font::plain, caviarDreams},
        {"Arrows", juce::Font::plain, caviarDreams},
        // Near misses.
        {"robot medium", juce::Font::plain, caviarDreams},
        {"Robot Medium ", juce::Font::plain, caviarDreams},
        {"BowlbyOne ", juce::Font::plain, caviarDreams},
        {"bowlbyone", juce::Font::plain, caviarDreams},
        {"", juce::Font::plain, caviarDreams},
        {"<Sans-Serif>", juce::Font::plain, caviarDreams},
    };

    // This look-and-feel has a smaller table. Names known only to the widget base get its fallback
    // instead, while "Robot Thin" resolves here but not in the widget base.
    CustomLookAndFeel_dial1 lookAndFeel;
    for (const auto& c : cases)
    {
        const juce::Font font(c.typefaceName, 20.0f, c.style);
        EXPECT_EQ(faceNameOf(lookAndFeel.getTypefaceForFont(font)), c.expected) << describe(c);
    }

    // A font made from a height alone carries the framework's default typeface name.
    EXPECT_EQ(faceNameOf(lookAndFeel.getTypefaceForFont(juce::Font(17.0f))), caviarDreams);
}

TEST(TypefaceLookup, HeightScaleAndKerningPlayNoPart)
{
    VornCLAF_Base widgetBase;
    CustomLookAndFeel_dial1 defaultLookAndFeel;

    // Heights range from under a pixel to far beyond any widget, with horizontal scale and extra
    // kerning set. Both look-and-feels answer exactly as they do for a plain 20-point font.
    for (const float height : {0.5f, 7.0f, 100.0f, 4000.0f})
    {
        const auto font = juce::Font("Robot Black", height, juce::Font::plain)
                              .withHorizontalScale(0.4f)
                              .withExtraKerningFactor(0.3f);
        EXPECT_EQ(faceNameOf(widgetBase.getTypefaceForFont(font)), robotoBlack) << height;
        EXPECT_EQ(faceNameOf(defaultLookAndFeel.getTypefaceForFont(font)), caviarDreams) << height;
    }
}

TEST(TypefaceLookup, EveryCallMakesANewTypefaceFromTheSameData)
{
    VornCLAF_Base widgetBase;
    CustomLookAndFeel_dial1 defaultLookAndFeel;
    const juce::Font font("Robot Medium", 14.0f, juce::Font::plain);

    for (juce::LookAndFeel* lookAndFeel :
         {static_cast<juce::LookAndFeel*>(&widgetBase), static_cast<juce::LookAndFeel*>(&defaultLookAndFeel)})
    {
        // Two calls with the same font must give two distinct objects, so no cache sits between
        // the look-and-feel and the font data. Equal names alone would not prove the same data,
        // which is why glyphs are compared below.
        const auto first = lookAndFeel->getTypefaceForFont(font);
        const auto second = lookAndFeel->getTypefaceForFont(font);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(faceNameOf(first), robotoMedium);
        EXPECT_EQ(faceNameOf(second), robotoMedium);

        // Same data: the same glyph numbers with the same outlines.
        juce::Array<int> firstGlyphs, secondGlyphs;
        juce::Array<float> offsets;
        // Wrapping each typeface in a Font makes the glyph lookup use that typeface. "Tg" gives
        // two glyphs, and index 1, the glyph for "g", has its outline compared below.
        juce::Font(first).getGlyphPositions("Tg", firstGlyphs, offsets);
        juce::Font(second).getGlyphPositions("Tg", secondGlyphs, offsets);
        ASSERT_EQ(firstGlyphs, secondGlyphs);

        juce::Path firstOutline, secondOutline;
        first->getOutlineForGlyph(firstGlyphs[1], firstOutline);
        second->getOutlineForGlyph(secondGlyphs[1], secondOutline);
        EXPECT_FALSE(firstOutline.isEmpty());
        EXPECT_EQ(firstOutline.getBounds(), secondOutline.getBounds());
    }
}

} // namespace
