#include "WidgetTestSupport.h"

namespace widgettest
{
juce::Image render(juce::Component& component, juce::Colour background)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                      juce::jmax(1, component.getHeight()), true);
    juce::Graphics g(image);
    g.fillAll(background);
    component.paintEntireComponent(g, true);
    return image;
}

WidgetRecordingContext record(juce::Component& component)
{
    WidgetRecordingContext context(component.getLocalBounds());
    juce::Graphics g(context);
    component.paintEntireComponent(g, true);
    return context;
}

void keepPicture(const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable("TARVIK_WIDGET_PNG_DIR", {});
    if (folder.isEmpty())
        return;
    const auto file = juce::File(folder).getChildFile(name + ".png");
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
    return std::abs(a.getX() - b.getX()) <= tolerance && std::abs(a.getY() - b.getY()) <= tolerance &&
           std::abs(a.getRight() - b.getRight()) <= tolerance &&
           std::abs(a.getBottom() - b.getBottom()) <= tolerance;
}

std::vector<WidgetRecordingContext::Drawn> filledWith(const WidgetRecordingContext& context,
                                                      juce::Colour colour)
{
    std::vector<WidgetRecordingContext::Drawn> result;
    for (const auto& d : context.drawn())
        if (d.kind != WidgetRecordingContext::Kind::glyph && d.fill.isColour() && d.colour() == colour)
            result.push_back(d);
    return result;
}
} // namespace widgettest
