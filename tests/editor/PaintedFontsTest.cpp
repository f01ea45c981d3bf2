/*
 * Paints editor panels into an image through a software renderer that records every font set and
 * every glyph drawn, then checks typefaces, heights, styles, glyph colours and glyph positions
 * against the window's size. paintInto calls a component's own paint with that renderer, so
 * children are not painted and only text the component draws itself is recorded. Font heights
 * follow from the main panel's height, 630 at the default size and 700 after a resize, and glyphs
 * are matched to their texts by colour, typeface and area.
 */
#include "EditorTestHelpers.h"

using namespace editortest;

namespace
{
// A software renderer that keeps every font the painting code sets.
class FontRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit FontRecorder(const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer(target) {}

    // Logs every font set, repeats included, and keeps it as current so the glyphs drawn
    // afterwards can be tagged with it; the base renderer still gets the call so the painting
    // proceeds.
    void setFont(const juce::Font& font) override
    {
        fonts.push_back(font);
        currentFont = font;
        juce::LowLevelGraphicsSoftwareRenderer::setFont(font);
    }

    // Keeps the fill's colour so each glyph drawn afterwards is tagged with the colour in force
    // when it was drawn.
    void setFill(const juce::FillType& fill) override
    {
        currentColour = fill.colour;
        juce::LowLevelGraphicsSoftwareRenderer::setFill(fill);
    }

    // Records the glyph with the current font and colour and the translation part of its
    // transform, which is where the glyph's baseline starts.
    void drawGlyph(int glyphNumber, const juce::AffineTransform& transform) override
    {
        glyphs.push_back(
            {currentFont, currentColour, {transform.getTranslationX(), transform.getTranslationY()}});
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph(glyphNumber, transform);
    }

    // Heights are compared with exact float equality, so the expected heights must be computed
    // with the same factors, in the same order, as the painting code uses.
    bool usedFont(const juce::String& name, float height, int styleFlags) const
    {
        for (const auto& font : fonts)
            if (font.getTypefaceName() == name && font.getHeight() == height &&
                font.getStyleFlags() == styleFlags)
                return true;
        return false;
    }

    // A drawn glyph: its font, its colour and the left end of its baseline.
    struct Glyph
    {
        juce::Font font;
        juce::Colour colour;
        juce::Point<float> origin;
    };

    std::vector<juce::Font> fonts;
    std::vector<Glyph> glyphs;
    juce::Font currentFont;
    juce::Colour currentColour;
};

// The image is at least 1 by 1, so a component without size still gets a valid image; it is handed
// back through the reference so the caller can read its pixels, and the Graphics ends before the
// recorder is returned.
std::unique_ptr<FontRecorder> paintInto(juce::Component& component, juce::Image& image)
{
    image = juce::Image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                        juce::jmax(1, component.getHeight()), true);
    auto recorder = std::make_unique<FontRecorder>(image);
    juce::Graphics g(*recorder);
    component.paint(g);
    return recorder;
}
} // namespace

using PaintedFontsTest = EditorFixture;

TEST_F(PaintedFontsTest, MainPanelTextsScaleWithTheWindowHeight)
{
    auto& window = openEditor();
    auto& main = mainPanelOf(window);
    juce::Image image;
    auto recorder = paintInto(main, image);

    const float p = 630.0f;
    EXPECT_TRUE(recorder->usedFont("BowlbyOne", 30.0f, juce::Font::bold)); // [630 x 0.048] = 30
    // 0.020833334 is 1/48 as a float: 630/48 is 13.125, and the 0.9 and 1.1 variants give about
    // 11.81 and 14.44; 0.03846154 is 1/26, about 24.23.
    EXPECT_TRUE(recorder->usedFont("Robot Medium", p * 0.020833334f * 0.9f, juce::Font::bold));
    EXPECT_TRUE(recorder->usedFont("Robot Medium", p * 0.020833334f, juce::Font::bold));
    EXPECT_TRUE(recorder->usedFont("Robot Regular", p * 0.020833334f * 0.9f, juce::Font::plain));
    EXPECT_TRUE(recorder->usedFont("Robot Medium", p * 0.03846154f, juce::Font::plain));
    EXPECT_TRUE(recorder->usedFont("Robot Medium", p * 0.020833334f * 1.1f, juce::Font::plain));
}

TEST_F(PaintedFontsTest, MainPanelTextsLieInTheirAreasInTheirColours)
{
    auto& window = openEditor();
    auto& main = mainPanelOf(window);
    juce::Image image;
    auto recorder = paintInto(main, image);

    // At 810 by 630; each text's glyphs (blanks draw none) start inside its area, baselines
    // included. Glyphs are told apart by colour, typeface and where they lie.
    struct Text
    {
        const char* what;
        juce::uint32 colour;
        const char* typeface;
        juce::Rectangle<float> area;
        int numGlyphs;
    };
    const Text texts[] = {
        {"TARVIK", 0xffe8e8e7, "BowlbyOne", {8, 5, 109, 31}, 6},
        {"by  Vornwerk", 0xffe8e8e7, "Robot Medium", {120, 14, 81, 23}, 10},
        {"ver 1.5.51", 0xffe8e8e7, "Robot Medium", {729, 607, 53, 18}, 9},
        {"Randomize Setting:", 0xffcccccc, "Robot Medium", {193, 609, 140, 16}, 17},
        {"CC1:", 0xffcccccc, "Robot Regular", {4, 608, 36, 19}, 4},
        {"CC2:", 0xffcccccc, "Robot Regular", {91, 608, 36, 19}, 4},
        {"MIDI to CV", 0xff0d0c0d, "Robot Medium", {14, 46, 153, 30}, 8},
        {"SUB", 0xff333432, "Robot Medium", {318, 249, 40, 16}, 3},
    };
    // Sums the glyphs found for every text; if it equals the total count of glyphs, no glyph lay
    // outside all the listed texts.
    size_t matched = 0;
    for (const auto& text : texts)
    {
        SCOPED_TRACE(text.what);
        int inside = 0;
        // The half-pixel margin lets a glyph whose origin lies on the area's edge still count.
        for (const auto& glyph : recorder->glyphs)
            if (glyph.colour == juce::Colour(text.colour) && glyph.font.getTypefaceName() == text.typeface &&
                text.area.expanded(0.5f).contains(glyph.origin))
                ++inside;
        EXPECT_EQ(inside, text.numGlyphs);
        matched += static_cast<size_t>(inside);
    }
    // Nothing else is written on the main panel itself.
    EXPECT_EQ(matched, recorder->glyphs.size());
}

TEST_F(PaintedFontsTest, SectionCaptionsScaleWithTheMainPanelsHeight)
{
    auto& window = openEditor();
    // Resizing to 900 by 700 makes the main panel 700 high, the base for the captions' heights
    // below.
    window.setSize(900, 700);
    auto& main = mainPanelOf(window);
    struct Case
    {
        int childIndex;
        float height;
    };
    // note priority 1/38, control modes 1/51, velocity to parameter 1/48, bend range 1/44,
    // transpose 1/36 of the main panel's height; portamento [0.2 h] of its own height.
    const Case cases[] = {{12, 700.0f * 0.02631578966975212f}, {11, 700.0f * 0.019607843831181526f},
                          {10, 700.0f * 0.020833334f},         {13, 700.0f * 0.022727273f},
                          {9, 700.0f * 0.027777778f},          {8, 20.0f}};
    for (const auto& c : cases)
    {
        // Each section panel is picked by its index among the main panel's children.
        auto* panel = main.getChildComponent(c.childIndex);
        SCOPED_TRACE(c.childIndex);
        juce::Image image;
        auto recorder = paintInto(*panel, image);
        EXPECT_TRUE(recorder->usedFont("Robot Regular", c.height, juce::Font::plain));
        // The panel's fill and its one-pixel outline.
        EXPECT_EQ(image.getPixelAt(panel->getWidth() / 2, 0), juce::Colour(0xff303030));
        EXPECT_EQ(image.getPixelAt(0, panel->getHeight() - 2), juce::Colour(0xff303030));
        // Two pixels in from the left edge, past the one-pixel outline, the colour is the panel's
        // fill.
        EXPECT_EQ(image.getPixelAt(2, panel->getHeight() - 2), juce::Colour(0xffe5e5e5));
    }
    // The portamento panel's own height: [0.142 x 700] = 99, and [0.2 x 99] = 20.
    EXPECT_EQ(main.getChildComponent(8)->getHeight(), 99);
}
