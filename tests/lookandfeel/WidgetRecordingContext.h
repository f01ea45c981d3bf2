#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

// A graphics context that draws nothing and logs what it is asked to draw: filled rectangles and
// paths (in the coordinates of the image the context stands for), glyphs with their font and
// position, each with the fill and opacity in effect. Clipping and transforms are translations
// only, which is all the widget look-and-feels use.
class WidgetRecordingContext : public juce::LowLevelGraphicsContext
{
public:
    enum class Kind
    {
        rect,
        path,
        glyph,
        image
    };

    struct Drawn
    {
        Kind kind;
        juce::FillType fill;
        float opacity = 1.0f;
        juce::Rectangle<float> bounds; // of the rectangle, path, glyph cell or image
        juce::Path path;               // paths only
        juce::Font font;               // glyphs only
        int glyph = 0;                 // glyphs only
        juce::Point<float> position;   // glyphs only: the glyph's origin on its baseline

        juce::Colour colour() const { return fill.colour.withMultipliedAlpha(opacity); }
    };

    explicit WidgetRecordingContext(juce::Rectangle<int> area);

    const std::vector<Drawn>& drawn() const { return log; }
    std::vector<Drawn> drawnOf(Kind kind) const;
    std::vector<juce::Font> fontsSet() const { return fonts; }
    void clear();

    bool isVectorDevice() const override { return false; }
    void setOrigin(juce::Point<int> o) override;
    void addTransform(const juce::AffineTransform& t) override;
    float getPhysicalPixelScaleFactor() override { return 1.0f; }
    bool clipToRectangle(const juce::Rectangle<int>& r) override;
    bool clipToRectangleList(const juce::RectangleList<int>& list) override;
    void excludeClipRectangle(const juce::Rectangle<int>&) override {}
    void clipToPath(const juce::Path& p, const juce::AffineTransform& t) override;
    void clipToImageAlpha(const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects(const juce::Rectangle<int>& r) override;
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override { return state.clip.isEmpty(); }
    void saveState() override { stack.push_back(state); }
    void restoreState() override;
    void beginTransparencyLayer(float) override { saveState(); }
    void endTransparencyLayer() override { restoreState(); }
    void setFill(const juce::FillType& f) override { state.fill = f; }
    void setOpacity(float o) override { state.opacity = o; }
    void setInterpolationQuality(juce::Graphics::ResamplingQuality) override {}
    void fillRect(const juce::Rectangle<int>& r, bool replaceExistingContents) override;
    void fillRect(const juce::Rectangle<float>& r) override;
    void fillRectList(const juce::RectangleList<float>& list) override;
    void fillPath(const juce::Path& p, const juce::AffineTransform& t) override;
    void drawImage(const juce::Image& image, const juce::AffineTransform& t) override;
    void drawLine(const juce::Line<float>& line) override;
    void setFont(const juce::Font& f) override;
    const juce::Font& getFont() override { return state.font; }
    void drawGlyph(int glyphNumber, const juce::AffineTransform& t) override;

private:
    struct State
    {
        juce::Point<float> origin;
        juce::Rectangle<int> clip; // in image coordinates
        juce::FillType fill;
        float opacity = 1.0f;
        juce::Font font;
    };

    void record(Kind kind, juce::Rectangle<float> bounds, juce::Path path = {});

    State state;
    std::vector<State> stack;
    std::vector<Drawn> log;
    std::vector<juce::Font> fonts;
};

namespace widgettest
{
// Where a text drawn with drawFittedText went: the glyphs that the framework lays out for the
// given font, text, area, justification, lines and minimum horizontal scale, found as one run in
// the log. Gives the run's colour, or nothing when the text was not drawn that way.
std::optional<juce::Colour> findFittedText(const WidgetRecordingContext& context, const juce::Font& font,
                                           const juce::String& text, juce::Rectangle<int> area,
                                           juce::Justification justification, int maximumLines,
                                           float minimumHorizontalScale = 0.0f);

// Same typeface name, style flags and height (to a thousandth of a pixel).
bool sameFont(const juce::Font& a, const juce::Font& b);
} // namespace widgettest
