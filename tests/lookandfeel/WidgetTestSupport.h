#pragma once

#include "WidgetRecordingContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing a control the way the framework paints it, into an image or a recording context.
namespace widgettest
{
// The control painted over an opaque background, as its parent would show it.
juce::Image render(juce::Component& component, juce::Colour background = juce::Colour(0xffe5e5e5));

// The control's paint, logged.
WidgetRecordingContext record(juce::Component& component);

// Writes the image as <name>.png into the folder named by TARVIK_WIDGET_PNG_DIR, when it is set.
void keepPicture(const juce::Image& image, const juce::String& name);

// The colour of a pixel, as 0xAARRGGBB.
juce::uint32 pixel(const juce::Image& image, int x, int y);

// True when the two rectangles agree to within the tolerance on every edge.
bool near(juce::Rectangle<float> a, juce::Rectangle<float> b, float tolerance = 0.01f);

// The drawn paths or rectangles filled with the given colour.
std::vector<WidgetRecordingContext::Drawn> filledWith(const WidgetRecordingContext& context,
                                                      juce::Colour colour);
} // namespace widgettest
