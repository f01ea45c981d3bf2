/*
 * Implements a drawing context that records calls instead of painting. It tracks an origin, a clip
 * rectangle, the fill, the opacity and the font in a state that is saved and restored on a stack.
 * Each fill, image or glyph call adds an entry to the log with its bounds in image coordinates and
 * the fill and opacity in effect at that moment. findFittedText lays the expected text out in a
 * second recording context and searches the first context's glyph log for the same run.
 */
#include "WidgetRecordingContext.h"

WidgetRecordingContext::WidgetRecordingContext(juce::Rectangle<int> area)
{
    // The clip starts as the whole area, in image coordinates, and the origin starts at zero.
    state.clip = area;
}

std::vector<WidgetRecordingContext::Drawn> WidgetRecordingContext::drawnOf(Kind kind) const
{
    std::vector<Drawn> result;
    for (const auto& d : log)
        if (d.kind == kind)
            result.push_back(d);
    return result;
}

void WidgetRecordingContext::clear()
{
    log.clear();
    fonts.clear();
}

void WidgetRecordingContext::setOrigin(juce::Point<int> o)
{
    // Origins add up, so nested components end up offset by the sum of their positions.
    state.origin += o.toFloat();
}

void WidgetRecordingContext::addTransform(const juce::AffineTransform& t)
{
    // Only the translation part of the transform is kept, so a scale or rotation would be lost.
    // The assertion catches one.
    jassert(t.isOnlyTranslation());
    state.origin += juce::Point<float>(t.getTranslationX(), t.getTranslationY());
}

bool WidgetRecordingContext::clipToRectangle(const juce::Rectangle<int>& r)
{
    // r is in local coordinates and is shifted into image coordinates before intersecting. For
    // example, with origin (10, 5), r = {0, 0, 20, 20} clips to {10, 5, 20, 20} within the current
    // clip.
    state.clip = state.clip.getIntersection(r + state.origin.toInt());
    return !state.clip.isEmpty();
}

bool WidgetRecordingContext::clipToRectangleList(const juce::RectangleList<int>& list)
{
    // Only the list's bounding box is used, so the recorded clip can be larger than the true
    // region.
    return clipToRectangle(list.getBounds());
}

void WidgetRecordingContext::clipToPath(const juce::Path& p, const juce::AffineTransform& t)
{
    clipToRectangle(p.getBoundsTransformed(t).getSmallestIntegerContainer());
}

bool WidgetRecordingContext::clipRegionIntersects(const juce::Rectangle<int>& r)
{
    return state.clip.intersects(r + state.origin.toInt());
}

juce::Rectangle<int> WidgetRecordingContext::getClipBounds() const
{
    // The clip is stored in image coordinates, so it is shifted back by the origin for the caller.
    return state.clip - state.origin.toInt();
}

void WidgetRecordingContext::restoreState()
{
    // Each restoreState must pair with an earlier saveState or transparency-layer start.
    jassert(!stack.empty());
    state = stack.back();
    stack.pop_back();
}

void WidgetRecordingContext::record(Kind kind, juce::Rectangle<float> bounds, juce::Path path)
{
    Drawn d;
    d.kind = kind;
    // Fill and opacity are copied when the call is made, so later setFill or setOpacity calls do
    // not change entries already logged.
    d.fill = state.fill;
    d.opacity = state.opacity;
    d.bounds = bounds;
    d.path = std::move(path);
    log.push_back(std::move(d));
}

void WidgetRecordingContext::fillRect(const juce::Rectangle<int>& r, bool)
{
    fillRect(r.toFloat());
}

void WidgetRecordingContext::fillRect(const juce::Rectangle<float>& r)
{
    record(Kind::rect, r + state.origin);
}

void WidgetRecordingContext::fillRectList(const juce::RectangleList<float>& list)
{
    for (const auto& r : list)
        fillRect(r);
}

void WidgetRecordingContext::fillPath(const juce::Path& p, const juce::AffineTransform& t)
{
    auto path = p;
    // The caller's transform is applied first, then the origin, so the logged path and its bounds
    // are in image coordinates.
    path.applyTransform(t.translated(state.origin));
    const auto bounds = path.getBounds();
    record(Kind::path, bounds, std::move(path));
}

void WidgetRecordingContext::drawImage(const juce::Image& image, const juce::AffineTransform& t)
{
    record(Kind::image, image.getBounds().toFloat().transformedBy(t.translated(state.origin)));
}

void WidgetRecordingContext::drawLine(const juce::Line<float>& line)
{
    juce::Path p;
    // A line is logged as a 1-pixel-wide path of kind path, not as a separate kind.
    p.addLineSegment(line, 1.0f);
    fillPath(p, {});
}

void WidgetRecordingContext::setFont(const juce::Font& f)
{
    state.font = f;
    // Every setFont call is added to the list, including repeats of the same font.
    fonts.push_back(f);
}

void WidgetRecordingContext::drawGlyph(int glyphNumber, const juce::AffineTransform& t)
{
    // Only the translation of the glyph transform is used, which gives the glyph's baseline
    // origin.
    const juce::Point<float> position(t.getTranslationX() + state.origin.x,
                                      t.getTranslationY() + state.origin.y);
    Drawn d;
    d.kind = Kind::glyph;
    d.fill = state.fill;
    d.opacity = state.opacity;
    d.font = state.font;
    d.glyph = glyphNumber;
    d.position = position;
    // The cell is 1 pixel wide and spans the font height, starting one ascent above the baseline.
    // With a font of height 20 and ascent 16 at (30, 40), the bounds are {30, 24, 1, 20}.
    d.bounds = {position.x, position.y - state.font.getAscent(), 1.0f, state.font.getHeight()};
    log.push_back(std::move(d));
}

namespace widgettest
{
bool sameFont(const juce::Font& a, const juce::Font& b)
{
    // Heights are compared within 0.001, so fonts that differ only by float rounding still match.
    return a.getTypefaceName() == b.getTypefaceName() && a.getStyleFlags() == b.getStyleFlags() &&
           std::abs(a.getHeight() - b.getHeight()) < 0.001f;
}

std::optional<juce::Colour> findFittedText(const WidgetRecordingContext& context, const juce::Font& font,
                                           const juce::String& text, juce::Rectangle<int> area,
                                           juce::Justification justification, int maximumLines,
                                           float minimumHorizontalScale)
{
    // The framework's own layout of the text, drawn into a second log.
    WidgetRecordingContext reference({-10000, -10000, 20000, 20000});
    {
        // The Graphics object exists only inside this block. The reference log is read after the
        // block, once drawFittedText has finished.
        juce::Graphics g(reference);
        g.setFont(font);
        g.drawFittedText(text, area, justification, maximumLines, minimumHorizontalScale);
    }
    const auto expected = reference.drawnOf(WidgetRecordingContext::Kind::glyph);
    // Text that lays out to no glyphs is never reported as found, even when the recorded context
    // drew nothing.
    if (expected.empty())
        return std::nullopt;

    const auto glyphs = context.drawnOf(WidgetRecordingContext::Kind::glyph);
    // The expected glyphs must appear as one unbroken run in the log at some offset. Each glyph
    // must have the same number, the same font and a position within 0.01 pixel. The fill is not
    // compared.
    for (size_t start = 0; start + expected.size() <= glyphs.size(); ++start)
    {
        bool matches = true;
        for (size_t i = 0; i < expected.size() && matches; ++i)
        {
            const auto& drawn = glyphs[start + i];
            const auto& wanted = expected[i];
            matches = drawn.glyph == wanted.glyph && sameFont(drawn.font, wanted.font) &&
                      drawn.position.getDistanceFrom(wanted.position) < 0.01f;
        }
        if (matches)
            return glyphs[start].colour();
    }
    return std::nullopt;
}
} // namespace widgettest
