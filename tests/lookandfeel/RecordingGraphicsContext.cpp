/*
 * Implements the recording context. Each state call first updates a private State (transform, fill
 * and font) and then forwards the call to the software renderer. Each drawing call first logs an
 * Entry built from that State and then forwards the same call, so the image and the log come from
 * one sequence of operations. saveState and beginTransparencyLayer push the State, and
 * restoreState and endTransparencyLayer pop it, keeping pace with the renderer's own stack. Logged
 * bounds reach image coordinates by applying the call's own transform first and the current one
 * after it.
 */
#include "RecordingGraphicsContext.h"

RecordingGraphicsContext::RecordingGraphicsContext(const juce::Image& target)
    : renderer(std::make_unique<juce::LowLevelGraphicsSoftwareRenderer>(target))
{
}

// The image is sized from the area's right and bottom edges, not its width and height, so the
// area's pixels keep their coordinates: an area at (10, 5) of 20 x 10 gets a 30 x 15 image. jmax
// keeps an empty area at one pixel.
RecordingGraphicsContext::RecordingGraphicsContext(juce::Rectangle<int> area)
    : RecordingGraphicsContext(juce::Image(juce::Image::ARGB, juce::jmax(1, area.getRight()),
                                           juce::jmax(1, area.getBottom()), true))
{
}

// Matching entries are copied in the order they were logged; an empty result means nothing of that
// kind was drawn.
std::vector<RecordingGraphicsContext::Entry> RecordingGraphicsContext::entriesOf(Kind kind) const
{
    std::vector<Entry> result;
    for (const auto& entry : entries)
        if (entry.kind == kind)
            result.push_back(entry);
    return result;
}

// The font itself is asked for the text's glyphs and the offsets are dropped. Comparing the result
// with glyphNumbersOf shows whether a text was drawn in a given font without looking at pixels.
std::vector<int> RecordingGraphicsContext::glyphNumbersFor(const juce::Font& font, const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getGlyphPositions(text, glyphs, offsets);
    return {glyphs.begin(), glyphs.end()};
}

std::vector<int> RecordingGraphicsContext::glyphNumbersOf(const std::vector<Entry>& glyphEntries)
{
    std::vector<int> result;
    for (const auto& entry : glyphEntries)
        result.push_back(entry.glyphNumber);
    return result;
}

// A point is first moved by the origin and then by the transform already in effect, so after
// setOrigin({5, 3}) on an identity state a rectangle at (0, 0) is logged at (5, 3).
void RecordingGraphicsContext::setOrigin(juce::Point<int> origin)
{
    current.transform = juce::AffineTransform::translation(origin).followedBy(current.transform);
    renderer->setOrigin(origin);
}

void RecordingGraphicsContext::addTransform(const juce::AffineTransform& transform)
{
    current.transform = transform.followedBy(current.transform);
    renderer->addTransform(transform);
}

void RecordingGraphicsContext::saveState()
{
    savedStates.push_back(current);
    renderer->saveState();
}

// An unmatched restore leaves the logged state as it is but is still passed on to the renderer.
void RecordingGraphicsContext::restoreState()
{
    if (!savedStates.empty())
    {
        current = savedStates.back();
        savedStates.pop_back();
    }
    renderer->restoreState();
}

// A transparency layer saves the state too, so endTransparencyLayer pops it just as restoreState
// does.
void RecordingGraphicsContext::beginTransparencyLayer(float opacity)
{
    savedStates.push_back(current);
    renderer->beginTransparencyLayer(opacity);
}

void RecordingGraphicsContext::endTransparencyLayer()
{
    if (!savedStates.empty())
    {
        current = savedStates.back();
        savedStates.pop_back();
    }
    renderer->endTransparencyLayer();
}

void RecordingGraphicsContext::setFill(const juce::FillType& fill)
{
    current.fill = fill;
    renderer->setFill(fill);
}

void RecordingGraphicsContext::setOpacity(float opacity)
{
    current.fill.setOpacity(opacity);
    renderer->setOpacity(opacity);
}

// The fill and font in effect at the moment of drawing are captured here. Callers that can measure
// better bounds (paths, images, glyphs) overwrite the bounds afterwards.
RecordingGraphicsContext::Entry RecordingGraphicsContext::makeEntry(Kind kind,
                                                                    juce::Rectangle<float> bounds) const
{
    Entry entry;
    entry.kind = kind;
    entry.bounds = bounds.transformedBy(current.transform);
    entry.fill = current.fill;
    entry.font = current.font;
    return entry;
}

void RecordingGraphicsContext::fillRect(const juce::Rectangle<int>& r, bool replaceExistingContents)
{
    entries.push_back(makeEntry(Kind::rectangle, r.toFloat()));
    renderer->fillRect(r, replaceExistingContents);
}

void RecordingGraphicsContext::fillRect(const juce::Rectangle<float>& r)
{
    entries.push_back(makeEntry(Kind::rectangle, r));
    renderer->fillRect(r);
}

// The entry's bounds are the transformed union. Each rectangle is also transformed on its own and
// kept unmerged, so an outline keeps its four separate strips.
void RecordingGraphicsContext::fillRectList(const juce::RectangleList<float>& list)
{
    auto entry = makeEntry(Kind::rectangleList, list.getBounds());
    for (const auto& r : list)
        entry.rectangles.addWithoutMerging(r.transformedBy(current.transform));
    entries.push_back(entry);
    renderer->fillRectList(list);
}

// The stored path has both the call's transform and the current one applied, and its bounds are
// read from that transformed path rather than from makeEntry.
void RecordingGraphicsContext::fillPath(const juce::Path& path, const juce::AffineTransform& transform)
{
    auto entry = makeEntry(Kind::path, {});
    entry.path = path;
    entry.path.applyTransform(transform.followedBy(current.transform));
    entry.bounds = entry.path.getBounds();
    entries.push_back(entry);
    renderer->fillPath(path, transform);
}

void RecordingGraphicsContext::drawImage(const juce::Image& image, const juce::AffineTransform& transform)
{
    auto entry = makeEntry(Kind::image, {});
    entry.bounds = image.getBounds().toFloat().transformedBy(transform.followedBy(current.transform));
    entries.push_back(entry);
    renderer->drawImage(image, transform);
}

void RecordingGraphicsContext::drawLine(const juce::Line<float>& line)
{
    auto entry = makeEntry(Kind::line, {line.getStart(), line.getEnd()});
    auto start = line.getStart();
    auto end = line.getEnd();
    current.transform.transformPoints(start.x, start.y, end.x, end.y);
    entry.line = {start, end};
    entries.push_back(entry);
    renderer->drawLine(line);
}

void RecordingGraphicsContext::setFont(const juce::Font& font)
{
    current.font = font;
    renderer->setFont(font);
}

// The glyph's (0, 0) point is mapped through the glyph's transform and then the current one,
// giving where its baseline starts. The bounds collapse to that point because no outline is
// measured here.
void RecordingGraphicsContext::drawGlyph(int glyphNumber, const juce::AffineTransform& transform)
{
    auto entry = makeEntry(Kind::glyph, {});
    entry.glyphNumber = glyphNumber;
    entry.origin = juce::Point<float>().transformedBy(transform.followedBy(current.transform));
    entry.bounds = {entry.origin, entry.origin};
    entries.push_back(entry);
    renderer->drawGlyph(glyphNumber, transform);
}
