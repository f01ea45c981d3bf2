/*
 * Draws a flat rotary knob in one dark ink colour: a fixed ring, a pointer turned to the slider's
 * position, and an optional legend below. The ring always spans its own angles whatever rotary
 * range the slider reports; only the pointer follows that range.
 */
#include "lookandfeel/Tarvik_CLAF_FlatKnob.h"

namespace
{
constexpr juce::uint32 inkColour = 0xff121212;
constexpr float radiusMargin = 2.0f; // pixels inside the drawn area

// Ring.
constexpr float ringStart = 1.3f * juce::MathConstants<float>::pi;
constexpr float ringEnd = 2.7f * juce::MathConstants<float>::pi;
constexpr float ringInnerProportion = 0.89f;

// Pointer, in radii: from 0.25 to 0.75 from the centre.
constexpr float pointerHalfThickness = 0.08f;
constexpr float pointerOuterEnd = 0.75f;
constexpr float pointerLength = 0.5f;

// Legend under the knob.
const char* const legendStyleTag = "circle2";
const char* const legendText = "-   +";
constexpr float legendTop = 0.65f;        // of the height
constexpr float legendBottomGap = 0.03f;  // of the rest below the top
constexpr float legendFontHeight = 0.98f; // of the legend's height
} // namespace

void Tarvik_CLAF_FlatKnob::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPosProportional, float rotaryStartAngle,
                                            float rotaryEndAngle, juce::Slider& slider)
{
    // The radius is taken from the smaller half-side in whole pixels, less a 2-pixel margin: a
    // 50×70 area gives 25 − 2 = 23.
    const auto r = (float)juce::jmin(width / 2, height / 2) - radiusMargin;
    const auto centreX = (float)x + 0.5f * (float)width;
    const auto centreY = (float)y + 0.5f * (float)height;
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    g.setColour(juce::Colour(inkColour));
    juce::Path ring;
    ring.addPieSegment(centreX - r, centreY - r, 2.0f * r, 2.0f * r, ringStart, ringEnd, ringInnerProportion);
    ring.closeSubPath();
    g.fillPath(ring);

    if (slider.isEnabled())
    {
        // The pointer is built as a bar pointing up, from 0.75 to 0.25 of the radius above the
        // centre. It is then rotated by the slider's angle and moved to the centre. A disabled
        // slider shows no pointer.
        juce::Path pointer;
        pointer.addRectangle(-pointerHalfThickness * r, -pointerOuterEnd * r, 2.0f * pointerHalfThickness * r,
                             pointerLength * r);
        pointer.applyTransform(juce::AffineTransform::rotation(angle).translated(centreX, centreY));
        g.fillPath(pointer);
    }

    // The legend is placed by the slider's own size, not the drawn area, and keeps the ink colour
    // set for the ring. For a height of 100: top 65, rest 35, gap 1, legend height 34, font 33.
    if (slider.getTextValueSuffix() == legendStyleTag)
    {
        const int W = slider.getWidth();
        const int H = slider.getHeight();
        const int top = juce::jmin(H, (int)(legendTop * (float)H));
        const int rest = H - top;
        const int h = rest - juce::jmin(rest, (int)(legendBottomGap * (float)rest));
        g.setFont(juce::Font("Robot Bold", (float)(int)(legendFontHeight * (float)h), juce::Font::bold));
        g.drawFittedText(legendText, juce::Rectangle<int>(0, top, W, h), juce::Justification::centred, 1,
                         0.5f);
    }
}
