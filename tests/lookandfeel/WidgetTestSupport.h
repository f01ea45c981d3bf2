#pragma once

#include "RecordingGraphicsContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

// Drawing a control the way the framework paints it, into an image or a recording context.
namespace widgettest
{
using Entry = RecordingGraphicsContext::Entry;
using Kind = RecordingGraphicsContext::Kind;

// The control painted over an opaque background, as its parent would show it.
juce::Image render(juce::Component& component, juce::Colour background = juce::Colour(0xffe5e5e5));

// The control's paint, logged.
RecordingGraphicsContext record(juce::Component& component);

// Everything drawn, in order, with each rectangle list (a drawRect outline) split into its
// rectangles, so that an outline reads as its four strips.
std::vector<Entry> drawn(const RecordingGraphicsContext& context);
std::vector<Entry> drawnOf(const RecordingGraphicsContext& context, Kind kind);

// The drawn paths or rectangles filled with the given colour (rectangle lists split as above).
std::vector<Entry> filledWith(const RecordingGraphicsContext& context, juce::Colour colour);

// Where a text drawn with drawFittedText went: the glyphs that the framework lays out for the
// given font, text, area, justification, lines and minimum horizontal scale, found as one run in
// the log. Gives the run's colour, or nothing when the text was not drawn that way.
std::optional<juce::Colour> findFittedText(const RecordingGraphicsContext& context, const juce::Font& font,
                                           const juce::String& text, juce::Rectangle<int> area,
                                           juce::Justification justification, int maximumLines,
                                           float minimumHorizontalScale = 0.0f);

// Same typeface name, style flags and height (to a thousandth of a pixel).
bool sameFont(const juce::Font& a, const juce::Font& b);

// The family and style of the typeface a font resolves to, as "Family / Style".
juce::String familyOf(const juce::Font& font);

// A fresh image with a recording context and a graphics context over it, for tests that call one
// look-and-feel operation at a time and then read the log and the pixels.
class DrawingCanvas
{
protected:
    RecordingGraphicsContext& startDrawing(int width, int height);

    juce::Image image;
    std::unique_ptr<RecordingGraphicsContext> context;
    std::unique_ptr<juce::Graphics> graphics;
};

// A button of the given type, component name, text, size and toggle state (clicks toggle it) that
// wears the look-and-feel for as long as it lives.
template <typename ButtonType> struct StyledButton
{
    StyledButton(juce::LookAndFeel& lf, const juce::String& name, const juce::String& text, int w, int h,
                 bool on = false)
    {
        button.setName(name);
        button.setButtonText(text);
        button.setClickingTogglesState(true);
        button.setToggleState(on, juce::dontSendNotification);
        button.setSize(w, h);
        button.setLookAndFeel(&lf);
    }
    ~StyledButton() { button.setLookAndFeel(nullptr); }

    ButtonType button;
};

// Writes the image as <name>.png into the folder named by TARVIK_WIDGET_PNG_DIR, when it is set.
void keepPicture(const juce::Image& image, const juce::String& name);

// The colour of a pixel, as 0xAARRGGBB.
juce::uint32 pixel(const juce::Image& image, int x, int y);

// True when the two rectangles agree to within the tolerance on every edge.
bool near(juce::Rectangle<float> a, juce::Rectangle<float> b, float tolerance = 0.01f);
} // namespace widgettest
