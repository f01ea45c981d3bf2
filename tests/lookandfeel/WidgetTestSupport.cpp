/*
 * Helpers that paint a component into a pixel image or into a recording graphics context, and then
 * query the recorded log. `record` fills a log, `drawn` flattens its rectangle lists into single
 * rectangles, and `drawnOf` and `filledWith` filter that flattened list. `findFittedText` lays the
 * same text out with `drawFittedText` into a second log and looks for that glyph run in the first
 * log. `DrawingCanvas` lets a test call drawing operations one at a time. The remaining functions
 * compare fonts and rectangles, read pixels, and can save an image as PNG.
 */
#include "WidgetTestSupport.h"

namespace widgettest
{
juce::Image render(juce::Component& component, juce::Colour background)
{
    // Each side is at least 1, so a component of zero width or height still gets a valid 1×1
    // image, which starts cleared before the background fill.
    juce::Image image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                      juce::jmax(1, component.getHeight()), true);
    juce::Graphics g(image);
    g.fillAll(background);
    // Passing true ignores the component's own alpha, so it paints at full opacity over the
    // background.
    component.paintEntireComponent(g, true);
    return image;
}

RecordingGraphicsContext record(juce::Component& component)
{
    RecordingGraphicsContext context(component.getLocalBounds());
    {
        juce::Graphics g(context);
        component.paintEntireComponent(g, true);
    }
    return context;
}

std::vector<Entry> drawn(const RecordingGraphicsContext& context)
{
    std::vector<Entry> result;
    for (const auto& entry : context.getEntries())
    {
        if (entry.kind != Kind::rectangleList)
        {
            result.push_back(entry);
            continue;
        }
        for (const auto& r : entry.rectangles)
        {
            // The copy keeps the entry's fill and other fields, so an outline of four strips
            // becomes four rectangle entries that share one colour; an empty list adds nothing.
            auto part = entry;
            part.kind = Kind::rectangle;
            part.bounds = r;
            part.rectangles.clear();
            result.push_back(part);
        }
    }
    return result;
}

std::vector<Entry> drawnOf(const RecordingGraphicsContext& context, Kind kind)
{
    std::vector<Entry> result;
    // Filtering the flattened list means that rectangles from a drawRect outline count as
    // `Kind::rectangle`.
    for (const auto& entry : drawn(context))
        if (entry.kind == kind)
            result.push_back(entry);
    return result;
}

std::vector<Entry> filledWith(const RecordingGraphicsContext& context, juce::Colour colour)
{
    std::vector<Entry> result;
    for (const auto& entry : drawn(context))
        if (entry.kind != Kind::glyph && entry.fill.isColour() && entry.colour() == colour)
            result.push_back(entry);
    return result;
}

bool sameFont(const juce::Font& a, const juce::Font& b)
{
    // Heights match within 0.001 pixels, so rounding in height arithmetic does not split equal
    // fonts.
    return a.getTypefaceName() == b.getTypefaceName() && a.getStyleFlags() == b.getStyleFlags() &&
           std::abs(a.getHeight() - b.getHeight()) < 0.001f;
}

juce::String familyOf(const juce::Font& font)
{
    const auto typeface = font.getTypefacePtr();
    return typeface == nullptr ? juce::String("<none>") : typeface->getName() + " / " + typeface->getStyle();
}

RecordingGraphicsContext& DrawingCanvas::startDrawing(int width, int height)
{
    image = juce::Image(juce::Image::ARGB, juce::jmax(1, width), juce::jmax(1, height), true);
    // The Graphics is destroyed before the context it draws into is replaced, so it never outlives
    // that context.
    graphics.reset();
    context = std::make_unique<RecordingGraphicsContext>(image);
    graphics = std::make_unique<juce::Graphics>(*context);
    return *context;
}

std::optional<juce::Colour> findFittedText(const RecordingGraphicsContext& context, const juce::Font& font,
                                           const juce::String& text, juce::Rectangle<int> area,
                                           juce::Justification justification, int maximumLines,
                                           float minimumHorizontalScale)
{
    // The framework's own layout of the text, drawn into a second log.
    RecordingGraphicsContext reference(area);
    {
        juce::Graphics g(reference);
        g.setFont(font);
        g.drawFittedText(text, area, justification, maximumLines, minimumHorizontalScale);
    }
    // Text that lays out to no glyphs, such as an empty string, gives nothing.
    const auto expected = reference.entriesOf(Kind::glyph);
    if (expected.empty())
        return std::nullopt;

    const auto glyphs = context.entriesOf(Kind::glyph);
    // Slides a window the length of the expected run over the log. With 3 expected and 5 drawn
    // glyphs, it tries starts 0, 1 and 2, and it never runs when fewer glyphs were drawn.
    for (size_t start = 0; start + expected.size() <= glyphs.size(); ++start)
    {
        bool matches = true;
        for (size_t i = 0; i < expected.size() && matches; ++i)
        {
            const auto& drawnGlyph = glyphs[start + i];
            const auto& wanted = expected[i];
            // A glyph matches on glyph number, on font, and on an origin within 0.01 pixels of the
            // reference.
            matches = drawnGlyph.glyphNumber == wanted.glyphNumber &&
                      sameFont(drawnGlyph.font, wanted.font) &&
                      drawnGlyph.origin.getDistanceFrom(wanted.origin) < 0.01f;
        }
        if (matches)
            return glyphs[start].colour();
    }
    return std::nullopt;
}

void keepPicture(const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable("TARVIK_WIDGET_PNG_DIR", {});
    // With the variable unset or empty, nothing is written.
    if (folder.isEmpty())
        return;
    const auto file = juce::File(folder).getChildFile(name + ".png");
    // The old file is removed first because FileOutputStream appends to an existing file.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat().writeImageToStream(image, stream);
}

juce::uint32 pixel(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getARGB();
}

bool near(juce::Rectangle<float> a, juce::Rectangle<float> b, float tolerance)
{
    // Each of the four edges must lie within the tolerance, boundary included.
    return std::abs(a.getX() - b.getX()) <= tolerance && std::abs(a.getY() - b.getY()) <= tolerance &&
           std::abs(a.getRight() - b.getRight()) <= tolerance &&
           std::abs(a.getBottom() - b.getBottom()) <= tolerance;
}
} // namespace widgettest
