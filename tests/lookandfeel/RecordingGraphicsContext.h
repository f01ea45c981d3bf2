#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

// A graphics context for tests: it draws into an image through the framework's software renderer
// and logs every drawing operation in image coordinates (rectangles, paths, lines, glyphs with
// their fonts, images) together with the fill in effect, so that a test can check the numbers a
// look-and-feel draws with instead of comparing whole pictures.
//
//     juce::Image image(juce::Image::ARGB, 100, 40, true);
//     RecordingGraphicsContext context(image);
//     juce::Graphics g(context);
//     lookAndFeel.drawButtonText(g, button, false, false);
//     const auto glyphs = context.entriesOf(RecordingGraphicsContext::Kind::glyph);
class RecordingGraphicsContext : public juce::LowLevelGraphicsContext
{
public:
    enum class Kind
    {
        rectangle,     // fillRect (and fillAll)
        rectangleList, // fillRectList (drawRect outlines)
        path,          // fillPath (shapes, strokes, thick lines, rounded rectangles)
        line,          // drawLine of one pixel
        glyph,         // drawGlyph
        image          // drawImage
    };

    struct Entry
    {
        Kind kind;
        juce::Rectangle<float> bounds;         // in image coordinates
        juce::RectangleList<float> rectangles; // rectangleList: the rectangles, in image coordinates
        juce::Path path;                       // path: the outline, in image coordinates
        juce::Line<float> line;                // line: in image coordinates
        juce::FillType fill;                   // the fill in effect (its opacity is its colour's alpha)
        juce::Font font;                       // the font in effect
        int glyphNumber = -1;                  // glyph: the glyph drawn
        juce::Point<float> origin;             // glyph: the left end of its baseline

        juce::Colour colour() const { return fill.colour; }
        bool isGradient() const { return fill.isGradient(); }
    };

    explicit RecordingGraphicsContext(const juce::Image& target);
    // Draws into a new image that covers the area from 0, 0 (at least one pixel).
    explicit RecordingGraphicsContext(juce::Rectangle<int> area);
    RecordingGraphicsContext(RecordingGraphicsContext&&) = default;

    const std::vector<Entry>& getEntries() const noexcept { return entries; }
    std::vector<Entry> entriesOf(Kind kind) const;
    void clear() { entries.clear(); }

    // The glyph numbers that a font gives a text, to compare with what was drawn.
    static std::vector<int> glyphNumbersFor(const juce::Font& font, const juce::String& text);
    // The glyph numbers of a list of glyph entries, in drawing order.
    static std::vector<int> glyphNumbersOf(const std::vector<Entry>& glyphEntries);

    // LowLevelGraphicsContext
    bool isVectorDevice() const override { return false; }
    void setOrigin(juce::Point<int> origin) override;
    void addTransform(const juce::AffineTransform& transform) override;
    float getPhysicalPixelScaleFactor() override { return renderer->getPhysicalPixelScaleFactor(); }
    bool clipToRectangle(const juce::Rectangle<int>& r) override { return renderer->clipToRectangle(r); }
    bool clipToRectangleList(const juce::RectangleList<int>& r) override
    {
        return renderer->clipToRectangleList(r);
    }
    void excludeClipRectangle(const juce::Rectangle<int>& r) override { renderer->excludeClipRectangle(r); }
    void clipToPath(const juce::Path& p, const juce::AffineTransform& t) override
    {
        renderer->clipToPath(p, t);
    }
    void clipToImageAlpha(const juce::Image& i, const juce::AffineTransform& t) override
    {
        renderer->clipToImageAlpha(i, t);
    }
    bool clipRegionIntersects(const juce::Rectangle<int>& r) override
    {
        return renderer->clipRegionIntersects(r);
    }
    juce::Rectangle<int> getClipBounds() const override { return renderer->getClipBounds(); }
    bool isClipEmpty() const override { return renderer->isClipEmpty(); }
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer(float opacity) override;
    void endTransparencyLayer() override;
    void setFill(const juce::FillType& fill) override;
    void setOpacity(float opacity) override;
    void setInterpolationQuality(juce::Graphics::ResamplingQuality quality) override
    {
        renderer->setInterpolationQuality(quality);
    }
    void fillRect(const juce::Rectangle<int>& r, bool replaceExistingContents) override;
    void fillRect(const juce::Rectangle<float>& r) override;
    void fillRectList(const juce::RectangleList<float>& list) override;
    void fillPath(const juce::Path& path, const juce::AffineTransform& transform) override;
    void drawImage(const juce::Image& image, const juce::AffineTransform& transform) override;
    void drawLine(const juce::Line<float>& line) override;
    void setFont(const juce::Font& font) override;
    const juce::Font& getFont() override { return current.font; }
    void drawGlyph(int glyphNumber, const juce::AffineTransform& transform) override;

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::FillType fill{juce::Colours::black};
        juce::Font font;
    };

    Entry makeEntry(Kind kind, juce::Rectangle<float> bounds) const;

    std::unique_ptr<juce::LowLevelGraphicsSoftwareRenderer> renderer; // held apart so a log can be returned
    State current;
    std::vector<State> savedStates;
    std::vector<Entry> entries;
};
