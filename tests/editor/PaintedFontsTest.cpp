#include "EditorTestHelpers.h"

#include "editor/Tarvik_Gui_Main.h"

using namespace editortest;

namespace
{
// A software renderer that keeps every font the painting code sets.
class FontRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit FontRecorder(const juce::Image& target) : juce::LowLevelGraphicsSoftwareRenderer(target) {}

    void setFont(const juce::Font& font) override
    {
        fonts.push_back(font);
        juce::LowLevelGraphicsSoftwareRenderer::setFont(font);
    }

    bool usedFont(const juce::String& name, float height, int styleFlags) const
    {
        for (const auto& font : fonts)
            if (font.getTypefaceName() == name && font.getHeight() == height &&
                font.getStyleFlags() == styleFlags)
                return true;
        return false;
    }

    std::vector<juce::Font> fonts;
};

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
    auto& main = *findAll<Tarvik_Gui_Main>(window, [](auto&) { return true; }).front();
    juce::Image image;
    auto recorder = paintInto(main, image);

    const float p = 630.0f;
    EXPECT_TRUE(recorder->usedFont("BowlbyOne", 30.0f, juce::Font::bold)); // [630 x 0.048] = 30
    EXPECT_TRUE(recorder->usedFont("Robot Medium", p * 0.020833334f * 0.9f, juce::Font::bold));
    EXPECT_TRUE(recorder->usedFont("Robot Medium", p * 0.020833334f, juce::Font::bold));
    EXPECT_TRUE(recorder->usedFont("Robot Regular", p * 0.020833334f * 0.9f, juce::Font::plain));
    EXPECT_TRUE(recorder->usedFont("Robot Medium", p * 0.03846154f, juce::Font::plain));
    EXPECT_TRUE(recorder->usedFont("Robot Medium", p * 0.020833334f * 1.1f, juce::Font::plain));
}

TEST_F(PaintedFontsTest, SectionCaptionsScaleWithTheMainPanelsHeight)
{
    auto& window = openEditor();
    window.setSize(900, 700);
    auto& main = *findAll<Tarvik_Gui_Main>(window, [](auto&) { return true; }).front();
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
        auto* panel = main.getChildComponent(c.childIndex);
        SCOPED_TRACE(c.childIndex);
        juce::Image image;
        auto recorder = paintInto(*panel, image);
        EXPECT_TRUE(recorder->usedFont("Robot Regular", c.height, juce::Font::plain));
        // The panel's fill and its one-pixel outline.
        EXPECT_EQ(image.getPixelAt(panel->getWidth() / 2, 0), juce::Colour(0xff303030));
        EXPECT_EQ(image.getPixelAt(0, panel->getHeight() - 2), juce::Colour(0xff303030));
        EXPECT_EQ(image.getPixelAt(2, panel->getHeight() - 2), juce::Colour(0xffe5e5e5));
    }
    // The portamento panel's own height: [0.142 x 700] = 99, and [0.2 x 99] = 20.
    EXPECT_EQ(main.getChildComponent(8)->getHeight(), 99);
}
