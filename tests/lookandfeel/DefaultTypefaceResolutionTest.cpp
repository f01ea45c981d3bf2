#include <gtest/gtest.h>

#include "WidgetTestSupport.h"

#include "lookandfeel/CustomLookAndFeel_dial1.h"
#include "lookandfeel/EmbeddedFonts.h"
#include "lookandfeel/Tarvik_CLAF_PanelLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

using widgettest::familyOf;

namespace
{

// The framework resolves a font by name through the process-wide default look-and-feel and caches
// the face under the font's name and style; each test starts from an empty cache.
class DefaultTypefaceResolution : public ::testing::Test
{
protected:
    void SetUp() override { juce::Typeface::clearTypefaceCache(); }

    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    CustomLookAndFeel_dial1 defaultLookAndFeel;
};

TEST_F(DefaultTypefaceResolution, TheDefaultLookAndFeelsTableDecidesEveryFontByName)
{
    juce::LookAndFeel::setDefaultLookAndFeel(&defaultLookAndFeel);

    EXPECT_EQ(familyOf(juce::Font("Robot Bold", 12.0f, juce::Font::bold)), "Roboto / Bold");
    EXPECT_EQ(familyOf(juce::Font("Robot Medium", 12.0f, juce::Font::bold)), "Roboto / Medium");
    EXPECT_EQ(familyOf(juce::Font("Robot Regular", 12.0f, juce::Font::plain)), "Roboto / Regular");
    EXPECT_EQ(familyOf(juce::Font("Robot Thin", 12.0f, juce::Font::italic)), "Roboto / Thin");
    EXPECT_EQ(familyOf(juce::Font("BowlbyOne", 12.0f, juce::Font::plain)), "Bowlby One / Regular");

    // Names only the widget look-and-feels' table knows, and the framework's default name, are
    // drawn in Caviar Dreams (Quicksand here).
    for (const char* name : {"Arrows", "Robot Black", "Robot Bold Italic", "DSEG7ClassicMini Regular",
                             "DSEG14ClassicMini Regular"})
        EXPECT_EQ(familyOf(juce::Font(name, 12.0f, juce::Font::plain)), "Quicksand / Regular") << name;

    EXPECT_EQ(familyOf(juce::Font(17.0f)), "Quicksand / Regular");
}

TEST_F(DefaultTypefaceResolution, AWidgetLookAndFeelDrawsAnArrowsFontInCaviarDreams)
{
    juce::LookAndFeel::setDefaultLookAndFeel(&defaultLookAndFeel);

    // A widget look-and-feel would pick Arrows by itself...
    Tarvik_CLAF_PanelLabel widgetLookAndFeel;
    const juce::Font arrowsFont("Arrows", 16.0f, juce::Font::plain);
    ASSERT_EQ(widgetLookAndFeel.getTypefaceForFont(arrowsFont)->getName(), "Arrows");

    // ...but text drawn by a component that has it is resolved through the default look-and-feel.
    struct TextInArrowsFont : juce::Component
    {
        void paint(juce::Graphics& g) override
        {
            g.setFont(juce::Font("Arrows", 16.0f, juce::Font::plain));
            g.drawText("ABC", getLocalBounds(), juce::Justification::centred, false);
        }
    } component;
    component.setLookAndFeel(&widgetLookAndFeel);
    component.setBounds(0, 0, 120, 24);

    juce::Image image(juce::Image::ARGB, 120, 24, true);
    RecordingGraphicsContext context(image);
    juce::Graphics g(context);
    component.paintEntireComponent(g, false);
    component.setLookAndFeel(nullptr);

    const auto glyphs = context.entriesOf(RecordingGraphicsContext::Kind::glyph);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs.front().font.getTypefaceName(), "Arrows");
    EXPECT_EQ(familyOf(glyphs.front().font), "Quicksand / Regular");

    // The outline drawn for "A" is Quicksand's, not the arrow.
    const int glyphNumberOfA = glyphs.front().glyphNumber;
    auto outlineOfA = [glyphNumberOfA](const juce::Typeface::Ptr& typeface)
    {
        juce::Path outline;
        typeface->getOutlineForGlyph(glyphNumberOfA, outline);
        return outline.getBounds();
    };
    const auto drawn = outlineOfA(glyphs.front().font.getTypefacePtr());
    EXPECT_FALSE(drawn.isEmpty());
    EXPECT_EQ(drawn, outlineOfA(TarvikEmbeddedFonts::createTypeface(TarvikEmbeddedFonts::caviarDreams())));
    EXPECT_NE(drawn, outlineOfA(TarvikEmbeddedFonts::createTypeface(TarvikEmbeddedFonts::arrows())));
}

TEST_F(DefaultTypefaceResolution, CachedFacesOutliveTheDefaultButNewNamesDoNotFindTheEmbeddedFonts)
{
    juce::LookAndFeel::setDefaultLookAndFeel(&defaultLookAndFeel);
    const juce::Font robotoBold("Robot Bold", 12.0f, juce::Font::bold);
    ASSERT_EQ(familyOf(robotoBold), "Roboto / Bold");

    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);

    // Same name and style: the face the cache already holds.
    EXPECT_EQ(familyOf(juce::Font("Robot Bold", 30.0f, juce::Font::bold)), "Roboto / Bold");
    // Not cached yet: the framework's own look-and-feel knows none of the embedded fonts.
    const auto uncached = familyOf(juce::Font("Robot Medium", 12.0f, juce::Font::italic));
    EXPECT_NE(uncached, "Roboto / Medium");
    EXPECT_NE(familyOf(juce::Font("Arrows", 12.0f, juce::Font::plain)), "Arrows / Regular");
}

} // namespace
