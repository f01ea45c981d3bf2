// The captions the section panels paint: their texts, in paint order, each centred in its
// rectangle (proportions of the panel, rounded to whole pixels), in the caption colour.

#include "SectionPanelTestHelpers.h"

#include "editor/Tarvik_Gui_BendRangePanel.h"
#include "editor/Tarvik_Gui_ControlModesPanel.h"
#include "editor/Tarvik_Gui_NotePriorityPanel.h"
#include "editor/Tarvik_Gui_Portamento.h"
#include "editor/Tarvik_Gui_VeloToParamPanel.h"
#include "editor/Tarvik_Gui_transpPanel.h"

using namespace editortest;

namespace
{
// A software renderer that keeps every glyph drawn: its number, the left end of its baseline, its
// font and the colour in effect.
class GlyphRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    // Renders into the target image exactly as the base renderer does; recording is added on top.
    explicit GlyphRecorder(const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer(target) {}

    struct Glyph
    {
        int number;
        juce::Point<float> origin;
        juce::Font font;
        juce::Colour colour;
    };

    void setFill(const juce::FillType& fill) override
    {
        // Kept before forwarding so that each glyph is tagged with the colour in effect when it
        // was drawn; only the fill's plain colour is kept.
        colour = fill.colour;
        juce::LowLevelGraphicsSoftwareRenderer::setFill(fill);
    }

    void drawGlyph(int glyphNumber, const juce::AffineTransform& transform) override
    {
        // The transform's translation is where the glyph's baseline starts; the glyph is still
        // drawn afterwards.
        glyphs.push_back(
            {glyphNumber, {transform.getTranslationX(), transform.getTranslationY()}, getFont(), colour});
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph(glyphNumber, transform);
    }

    std::vector<Glyph> glyphs;
    // Transparent black until the first setFill, so a glyph drawn before any fill would fail the
    // colour check.
    juce::Colour colour;
};

struct Caption
{
    const char* text;
    float x, y, width, height; // proportions of the panel's width and height
};

struct PanelCaptions
{
    const char* panel;
    juce::Component* component;
    std::vector<Caption> captions;
};

juce::Rectangle<float> roundedArea(const juce::Component& panel, const Caption& caption)
{
    const auto w = static_cast<float>(panel.getWidth());
    const auto h = static_cast<float>(panel.getHeight());
    // Each of x, y, width and height is rounded on its own; on a 306-pixel-wide panel, 0.0458
    // gives 14.0148, rounded to 14, and 0.8954 gives 273.99, rounded to 274.
    return juce::Rectangle<int>(juce::roundToInt(caption.x * w), juce::roundToInt(caption.y * h),
                                juce::roundToInt(caption.width * w), juce::roundToInt(caption.height * h))
        .toFloat();
}

// The glyph numbers of a text's visible characters.
std::vector<int> glyphNumbers(const juce::Font& font, const juce::String& text)
{
    juce::Array<int> numbers;
    juce::Array<float> offsets;
    // Spaces are removed so the expected numbers line up with the drawn glyphs, among which the
    // test expects none for a space.
    font.getGlyphPositions(text.removeCharacters(" "), numbers, offsets);
    return {numbers.begin(), numbers.end()};
}
} // namespace

using SectionCaptionsTest = EditorFixture;

TEST_F(SectionCaptionsTest, TextsSitCentredInTheirRectangles)
{
    auto& window = openEditor();
    // Captions are listed in each panel's paint order, because they are matched against
    // consecutive runs of recorded glyphs.
    const PanelCaptions panels[] = {
        {
            "note priority",
            &sectionPanel<Tarvik_Gui_NotePriorityPanel>(window),
            {{"NOTE PRIORITY", 0.0458f, 0.12f, 0.8954f, 0.2727f}},
        },
        {
            "control modes",
            &sectionPanel<Tarvik_Gui_ControlModesPanel>(window),
            {{"RE-", 0.0458f, 0.115f, 0.3137f, 0.1857f},
             {"TRIGGER", 0.0458f, 0.265f, 0.3203f, 0.1857f},
             {"FILTER", 0.3595f, 0.115f, 0.3137f, 0.1857f},
             {"TRACK", 0.3595f, 0.265f, 0.3137f, 0.1857f},
             {"LFO", 0.6601f, 0.115f, 0.3137f, 0.1857f},
             {"RESET", 0.6601f, 0.265f, 0.3137f, 0.1857f}},
        },
        {
            "velocity to parameter",
            &sectionPanel<Tarvik_Gui_VeloToParamPanel>(window),
            {{"SOURCE", 0.0784f, 0.05f, 0.3987f, 0.1455f},
             {"TARGET", 0.0784f, 0.355f, 0.3987f, 0.1455f},
             {"SOURCE", 0.5229f, 0.05f, 0.3987f, 0.1455f},
             {"TARGET", 0.5229f, 0.355f, 0.3987f, 0.1455f}},
        },
        {
            "bend range",
            &sectionPanel<Tarvik_Gui_BendRangePanel>(window),
            {{"BEND", 0.0458f, 0.15f, 0.3726f, 0.375f}, {"RANGE", 0.0458f, 0.49f, 0.3726f, 0.375f}},
        },
        {
            "transpose",
            &sectionPanel<Tarvik_Gui_transpPanel>(window),
            {{"TRANSPOSE", 0.058f, 0.105f, 0.8889f, 0.2769f}},
        },
        {
            "portamento",
            &sectionPanel<Tarvik_Gui_Portamento>(window),
            {{"PORTAMENTO ", 0.098f, 0.12f, 0.7908f, 0.1882f}},
        },
    };

    for (const auto& panel : panels)
    {
        SCOPED_TRACE(panel.panel);
        auto& component = *panel.component;
        juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        GlyphRecorder recorder(image);
        {
            // The Graphics lives in its own scope, so drawing has ended before the glyphs are
            // read. Calling paint() directly draws only the panel itself, not its children, so no
            // child's text is recorded.
            juce::Graphics g(recorder);
            component.paint(g);
        }

        size_t next = 0;
        for (const auto& caption : panel.captions)
        {
            SCOPED_TRACE(caption.text);
            const auto area = roundedArea(component, caption);
            // An ASSERT returns from the whole test, so the indexing below never reads past the
            // recorded glyphs.
            ASSERT_LT(next, recorder.glyphs.size());
            // The first glyph of the run supplies the font, which the expected glyph numbers and
            // widths are then computed with.
            const auto font = recorder.glyphs[next].font;
            const auto expected = glyphNumbers(font, caption.text);
            ASSERT_LE(next + expected.size(), recorder.glyphs.size());
            const auto first = recorder.glyphs[next];
            const auto last = recorder.glyphs[next + expected.size() - 1];
            for (size_t i = 0; i < expected.size(); ++i)
            {
                const auto& glyph = recorder.glyphs[next + i];
                EXPECT_EQ(glyph.number, expected[i]) << i;
                EXPECT_EQ(glyph.colour, juce::Colour(0xff141414)) << i;
                EXPECT_TRUE(area.contains(glyph.origin)) << i << " " << glyph.origin.toString();
            }
            // Centred (to a hundredth of a pixel, so a rectangle one pixel off shows): as much room
            // left of the first glyph as right of the last; the baseline where a line of the
            // font's height sits in the middle of the rectangle.
            const float lastWidth =
                font.getStringWidthFloat(juce::String(caption.text).trim().getLastCharacters(1));
            const float left = first.origin.x - area.getX();
            const float right = area.getRight() - (last.origin.x + lastWidth);
            EXPECT_NEAR(left, right, 0.01f);
            // Worked case: an area at y 20 and 40 high has centre 40; with a font 16 high and
            // ascent 12 the baseline is expected at 40 - 8 + 12 = 44.
            EXPECT_NEAR(first.origin.y, area.getCentreY() - font.getHeight() / 2.0f + font.getAscent(),
                        0.01f);
            next += expected.size();
        }
        // A leftover glyph means the panel painted text that its list of captions does not
        // include.
        EXPECT_EQ(next, recorder.glyphs.size()) << "more glyphs than the captions have";
    }
}
