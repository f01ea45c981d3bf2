/*
 * Draws a rotary knob from cached geometry. Knob1Geometry::update first places the centre and
 * radius, builds the scale ring from one segment or from two around a gap, and then derives nested
 * discs from the ring's bounds. paintKnob1Body reads only those cached fields to paint the ring,
 * optional scale marks, discs, cap and pointer, so update must run first whenever bounds or angles
 * change. drawKnob1ScaleText and its bipolar variant add a caption box, optional end labels and a
 * filter-type read-out, chosen by the slider's name and text suffix.
 */
#include "lookandfeel/Knob1Painting.h"

namespace
{
// Discs, as proportions of the square they sit in.
constexpr float outerDiscMargin = 0.08f;  // of the scale ring's width, on each side
constexpr float innerDiscMargin = 0.02f;  // of the outer disc's side
constexpr float capMargin = 0.03f;        // of the inner disc's side
constexpr float centreDiscMargin = 0.07f; // of the inner disc's side

// Cap.
constexpr juce::uint32 capShadowColour = 0x7f000000;
constexpr int capShadowRadius = 4;
constexpr float capShadowOffsetX = 0.1f;  // of the cap width
constexpr float capShadowOffsetY = 0.15f; // of the cap height
constexpr juce::uint8 capGradientAlpha = 0xb3;
constexpr float capGradientBrighter = 0.2f;
constexpr float capGradientDarker = 0.25f;
constexpr juce::uint32 centreBlue = 0xff1077bc;
constexpr float centreBlueMargin = 0.045f; // of the centre disc's width

// Pointer: from 0.64 to 0.8 of the radius.
constexpr float pointerOuterEnd = 0.8f;

// Caption box under the knob.
constexpr float captionBoxMargin = 0.2f; // of the diameter, left and right
constexpr float captionBoxTop = 0.799f;  // of the height
constexpr float captionBoxHeight = 0.2f; // of the height
constexpr juce::uint32 captionBoxColour = 0xfffafafa;
constexpr float captionFontHeight = 0.17f;      // of the height
constexpr float largeCaptionFontHeight = 0.22f; // of the height
constexpr juce::uint8 captionAlpha = 0xf3;

// End labels.
constexpr juce::uint32 endLabelColour = 0xff363636;
constexpr float endLabelTop = 0.6f;          // of the height
constexpr float plainEndLabelTop = 0.62f;    // of the height, for "-" and "+"
constexpr float endLabelRowHeight = 0.2f;    // of the height
constexpr float narrowEndLabelInset = 0.01f; // of the diameter
constexpr float panEndLabelInset = 0.05f;    // of the diameter
constexpr float plainEndLabelInset = 0.2f;   // of the diameter
const char* const endLabelStyleTag = "circle2";

// Filter-type read-out.
constexpr juce::uint32 filterTypeColour = 0xd19a9a9a;
constexpr float filterTypeFontHeight = 0.23f;         // of the height
constexpr float filterTypeInsetX = 0.1f;              // of the outer disc's width
constexpr float filterTypeInsetY = 0.01f;             // of the outer disc's width
constexpr juce::uint32 glossStartColour = 0x3fffffff; // white at a quarter
constexpr juce::uint32 glossEndColour = 0x02ffffff;   // white, almost clear

// One row of end labels: its inset is trimmed from both sides of the slider, and the left and
// right strings are drawn in that row.
struct EndLabels
{
    const char* name;
    float inset;      // of the diameter
    float fontHeight; // of the height; 0 keeps the caption font
    const char* left;
    const char* right;
};

// Rows compared in order; a name that matches none gets "-" and "+".
const EndLabels endLabelRows[] = {
    {"PW", narrowEndLabelInset, 0.14f, "10%", "90%"},   {"FILTER", narrowEndLabelInset, 0.16f, "LP", "HP"},
    {"Vco1", narrowEndLabelInset, 0.15f, "SAW", "PUL"}, {"Vco2", narrowEndLabelInset, 0.15f, "SAW", "PUL"},
    {"Sub", narrowEndLabelInset, 0.15f, "SUB", "Noiz"}, {"Mod", narrowEndLabelInset, 0.15f, "Freq", "PW"},
    {"Pan", panEndLabelInset, 0.16f, "L", "R"},
};

// This fallback row is told apart by its address, not its name, and that is what gives it the
// lower plainEndLabelTop.
const EndLabels plainEndLabels{"", plainEndLabelInset, 0.0f, "-", "+"};

struct CaptionRule
{
    const char* name;
    const char* shown; // nullptr: the name itself
};

// A slider named "bal" gets no caption, labels or read-out at all.
void drawCaptionAndLabels(juce::Graphics& g, juce::Rectangle<float> outerDisc, float diameter,
                          juce::Slider& slider, const CaptionRule* largeCaptions, int numLargeCaptions)
{
    const auto name = slider.getName();
    if (name == "bal")
        return;

    const int W = slider.getWidth();
    const int H = slider.getHeight();
    const auto Hf = (float)H;

    // For diameter 60 and H 100: m is 12, the box starts at x 12 with width W-24, its top rounds
    // 79.9 to 80, and its height is 20.
    const int m = juce::roundToInt(captionBoxMargin * diameter);
    const juce::Rectangle<int> box(m, juce::roundToInt(captionBoxTop * Hf), juce::jmax(0, W - 2 * m),
                                   juce::roundToInt(captionBoxHeight * Hf));
    g.setColour(juce::Colour(captionBoxColour));
    g.fillRect(box);

    // The caption font is 0.17 of the height and bold, so it is 17 for H 100.
    g.setFont(juce::Font("Robot Medium", captionFontHeight * Hf, juce::Font::bold));

    auto caption = name;
    // The first matching rule only changes the height, to a rounded 0.22H (22 for H 100), and
    // keeps the typeface and style. It can also replace the text, so "sMod" is shown as "Mod".
    for (int i = 0; i < numLargeCaptions; ++i)
    {
        if (name == largeCaptions[i].name)
        {
            g.setFont((float)juce::roundToInt(largeCaptionFontHeight * Hf));
            if (largeCaptions[i].shown != nullptr)
                caption = largeCaptions[i].shown;
            break;
        }
    }

    g.setColour(slider.findColour(juce::Slider::textBoxTextColourId).withAlpha(captionAlpha));
    g.drawFittedText(caption, box, juce::Justification::centred, 1, 0.5f);

    // End labels are drawn only when the slider's text suffix equals the style tag.
    if (slider.getTextValueSuffix() == endLabelStyleTag)
    {
        const EndLabels* labels = &plainEndLabels;
        for (const auto& row : endLabelRows)
        {
            if (name == row.name)
            {
                labels = &row;
                break;
            }
        }

        // With diameter 60, "Pan" trims 3 pixels from each side, while the plain labels trim 12.
        const int inset = juce::roundToInt(labels->inset * diameter);
        const auto area = juce::Rectangle<int>(0, 0, W, H).withTrimmedLeft(inset).withTrimmedRight(inset);
        // A fontHeight of 0 keeps whichever caption font is current, the normal one or the
        // enlarged one.
        if (labels->fontHeight > 0.0f)
            g.setFont(labels->fontHeight * Hf);

        const float top = labels == &plainEndLabels ? plainEndLabelTop : endLabelTop;
        // Top and height are truncated rather than rounded; for H 100 the row is 20 high and
        // starts at 60, or at 62 for "-" and "+".
        const juce::Rectangle<int> row(area.getX(), (int)(top * Hf), area.getWidth(),
                                       (int)(endLabelRowHeight * Hf));
        g.setColour(juce::Colour(endLabelColour));
        g.drawFittedText(labels->left, row, juce::Justification::left, 1, 0.5f);
        g.drawFittedText(labels->right, row, juce::Justification::right, 1, 0.5f);
    }

    // Only "Ftype" gets the text read-out inside the outer disc, with a gloss painted over it.
    if (name == "Ftype")
    {
        g.setFont(juce::Font("Robot Black", filterTypeFontHeight * Hf, juce::Font::bold));
        g.setColour(juce::Colour(filterTypeColour));
        const auto side = outerDisc.getWidth();
        const auto textArea =
            outerDisc.reduced(filterTypeInsetX * side, filterTypeInsetY * side).toNearestInt();
        g.drawFittedText(knob1FilterTypeText(slider.getValue()), textArea, juce::Justification::centred, 1,
                         0.5f);

        // The gradient is radial: it is centred on the outer disc's top-left corner, and its edge
        // point is (width, height) in the context's coordinates.
        g.setGradientFill(juce::ColourGradient(juce::Colour(glossStartColour), outerDisc.getX(),
                                               outerDisc.getY(), juce::Colour(glossEndColour),
                                               outerDisc.getWidth(), outerDisc.getHeight(), true));
        g.fillEllipse(outerDisc);
    }
}
} // namespace

// A shadow with alpha 0x90, radius 4 and no offset; the caller owns the returned object.
std::unique_ptr<juce::DropShadow> makeKnob1ShadowMember()
{
    return std::make_unique<juce::DropShadow>(juce::Colour(0x90000000), 4, juce::Point<int>());
}

namespace
{
// The cap over the disc path: shadow, base fill, gradient and the blue centre.
void paintKnob1Cap(juce::Graphics& g, const juce::Path& discPath, const juce::Path& capPath,
                   juce::Rectangle<float> capBounds, juce::Rectangle<float> centreDisc,
                   juce::Colour baseColour)
{
    const auto capWidth = capBounds.getWidth();
    const auto capHeight = capBounds.getHeight();

    // The offset is truncated: a 50 by 50 cap gives (5, 7).
    const juce::DropShadow shadow(juce::Colour(capShadowColour), capShadowRadius,
                                  {(int)(capShadowOffsetX * capWidth), (int)(capShadowOffsetY * capHeight)});
    shadow.drawForPath(g, capPath);

    g.setColour(baseColour);
    // The base fill covers the same ellipse as discPath, because capBounds is taken from that
    // path's bounds.
    g.fillEllipse(capBounds);

    // The gradient's points come from the cap's size alone, not its position.
    g.setGradientFill(juce::ColourGradient(
        baseColour.brighter(capGradientBrighter).withAlpha(capGradientAlpha), capWidth / 2.0f,
        capHeight / 2.0f, baseColour.darker(capGradientDarker).withAlpha(capGradientAlpha), capWidth / 2.0f,
        capHeight, true));
    g.fillPath(discPath);

    g.setColour(baseColour);
    g.fillEllipse(centreDisc);

    g.setColour(juce::Colour(centreBlue));
    // The blue core is inset by 4.5% of the centre disc's width on each side.
    g.fillEllipse(centreDisc.reduced(centreBlueMargin * centreDisc.getWidth()));
}

// The pointer bar, from 0.64 to 0.8 of the radius, turned to the given angle about the centre.
void paintKnob1Pointer(juce::Graphics& g, juce::Point<float> centre, float radius, float pointerThickness,
                       float pointerLength, float angle, bool enabled)
{
    juce::Path pointer;
    // The bar is built pointing straight up from the origin, from -0.8r down to -0.64r. It is
    // rotated before it is translated, so it pivots about the knob centre.
    pointer.addRectangle(-pointerThickness / 2.0f, -pointerOuterEnd * radius, pointerThickness,
                         pointerLength);
    pointer.applyTransform(juce::AffineTransform::rotation(angle).translated(centre.x, centre.y));
    // A disabled slider still fills the pointer, but at alpha 0, so it shows nothing.
    g.setColour(juce::Colours::white.withAlpha(enabled ? 0.9f : 0.0f));
    g.fillPath(pointer);
}
} // namespace

void drawKnob1ScaleText(juce::Graphics& g, juce::Rectangle<float> outerDisc, float diameter,
                        juce::Slider& slider)
{
    // "LP" and "HP" are enlarged but keep their names; "sMod" is shown as "Mod".
    static const CaptionRule largeCaptions[] = {{"LP", nullptr}, {"HP", nullptr}, {"sMod", "Mod"}};
    drawCaptionAndLabels(g, outerDisc, diameter, slider, largeCaptions, (int)std::size(largeCaptions));
}

void drawKnob1BipolarScaleText(juce::Graphics& g, juce::Rectangle<float> outerDisc, float diameter,
                               juce::Slider& slider)
{
    // Same flow as above, with the bipolar knob's own captions to enlarge.
    static const CaptionRule largeCaptions[] = {{"Fine", nullptr}, {"sPan", "Pan"}, {"sMod", "Mod"}};
    drawCaptionAndLabels(g, outerDisc, diameter, slider, largeCaptions, (int)std::size(largeCaptions));
}

// Only exactly 0 gives "LP", and anything below 0.46 gives "LP/BP", negatives included. Values in
// [0.48, 0.52) give "BP", those in [0.46, 0.48) or [0.52, 1) give "BP/HP", and 1 or above gives
// "HP".
juce::String knob1FilterTypeText(double value)
{
    // The bounds are single-precision constants compared in double precision.
    constexpr auto lowBandBound = static_cast<double>(0.46f);
    constexpr auto bandLow = static_cast<double>(0.48f);
    constexpr auto bandHigh = static_cast<double>(0.52f);

    if (value == 0.0)
        return "LP";
    if (value < lowBandBound)
        return "LP/BP";
    if (value >= bandLow && value < bandHigh)
        return "BP";
    if (value < 1.0)
        return "BP/HP";
    return "HP";
}

namespace
{
// Geometry, as proportions of the drawn area.
constexpr float radiusOfHeight = 0.74f * 0.5f;
constexpr float centreXOfWidth = 0.5f;
constexpr float centreYOfHeight = 0.4f;
constexpr float pointerLengthOfRadius = 0.16f;
constexpr float pointerThicknessOfDiameter = 0.107f;

// Colours of the body.
constexpr juce::uint32 hoverTint = 0x18121212;
constexpr juce::uint32 scaleColour = 0xff171717;
constexpr juce::uint32 outerDiscColour = 0xff070707; // black brighter by 0.03
constexpr juce::uint32 innerDiscColour = 0xff3a3a3a; // black brighter by 0.3
constexpr juce::uint32 capColour = 0xff2a2a2a;       // black brighter by 0.2
} // namespace

// The path is cleared first so that repeated updates do not stack segments.
void Knob1Geometry::update(int x, int y, int width, int height, float startAngle, float endAngle,
                           float innerProportion)
{
    placeCentre(x, y, width, height);
    scalePath.clear();
    addRingSegment(startAngle, endAngle, innerProportion);
    buildDiscs();
}

// The second segment starts at gapEnd, which leaves the span from gapStart to gapEnd unpainted.
void Knob1Geometry::update(int x, int y, int width, int height, float startAngle, float gapStart,
                           float gapEnd, float endAngle, float innerProportion)
{
    placeCentre(x, y, width, height);
    scalePath.clear();
    addRingSegment(startAngle, gapStart, innerProportion);
    addRingSegment(gapEnd, endAngle, innerProportion);
    buildDiscs();
}

// The radius comes from the height alone, so the width only moves the centre; the centre sits 40%
// of the way down.
void Knob1Geometry::placeCentre(int x, int y, int width, int height)
{
    cachedWidth = width;
    radius = (float)height * radiusOfHeight;
    centreX = (float)x + centreXOfWidth * (float)width;
    centreY = (float)y + centreYOfHeight * (float)height;
    ringLeft = centreX - radius;
    ringTop = centreY - radius;
    diameter = 2.0f * radius;
    pointerLength = pointerLengthOfRadius * radius;
    pointerThickness = pointerThicknessOfDiameter * diameter;
}

void Knob1Geometry::addRingSegment(float fromAngle, float toAngle, float innerProportion)
{
    // innerProportion sets the size of the ring's hole as a fraction of its size. closeSubPath
    // keeps each segment a separate closed shape.
    scalePath.addPieSegment(ringLeft, ringTop, diameter, diameter, fromAngle, toAngle, innerProportion);
    scalePath.closeSubPath();
}

void Knob1Geometry::buildDiscs()
{
    const juce::Point<float> centre(centreX, centreY);
    // The discs follow the ring path's bounding width rather than the diameter, so a ring that
    // does not span the full width makes smaller discs.
    const auto ringWidth = scalePath.getBounds().getWidth();
    // A ring 74 wide gives an outer disc of 62.16 and an inner disc of about 59.67. The cap
    // ellipse is about 1.79 in from the inner disc, and the centre disc about 4.18 in.
    const auto outerSide = juce::jmax(0.0f, ringWidth - 2.0f * outerDiscMargin * ringWidth);
    outerDisc = juce::Rectangle<float>(outerSide, outerSide).withCentre(centre);

    const auto innerSide = juce::jmax(0.0f, outerSide - 2.0f * innerDiscMargin * outerSide);
    innerDisc = juce::Rectangle<float>(innerSide, innerSide).withCentre(centre);
    discPath.clear();
    discPath.addEllipse(innerDisc);

    // capBounds equals innerDisc, since discPath holds only that ellipse.
    capBounds = discPath.getBounds();
    capPath.clear();
    capPath.addEllipse(capBounds.reduced(capMargin * capBounds.getWidth()));

    centreDisc = capBounds.reduced(centreDiscMargin * capBounds.getWidth());
}

void paintKnob1Body(juce::Graphics& g, const Knob1Geometry& geometry, float pointerAngle,
                    juce::Slider& slider, const std::function<void(juce::Graphics&)>& drawScaleMarks)
{
    // The translucent tint covers the whole area, but only while the slider is hovered or dragged
    // and also enabled.
    if (slider.isMouseOverOrDragging() && slider.isEnabled())
        g.fillAll(juce::Colour(hoverTint));

    g.setColour(juce::Colour(scaleColour));
    g.fillPath(geometry.scalePath);
    // An empty callback is skipped. The marks are drawn after the ring and before the discs, so
    // the discs cover their inner parts.
    if (drawScaleMarks)
        drawScaleMarks(g);

    g.setColour(juce::Colour(outerDiscColour));
    g.fillEllipse(geometry.outerDisc);
    g.setColour(juce::Colour(innerDiscColour));
    g.fillEllipse(geometry.innerDisc);

    // Cap and pointer come last, so they sit above every disc.
    paintKnob1Cap(g, geometry.discPath, geometry.capPath, geometry.capBounds, geometry.centreDisc,
                  juce::Colour(capColour));

    paintKnob1Pointer(g, {geometry.centreX, geometry.centreY}, geometry.radius, geometry.pointerThickness,
                      geometry.pointerLength, pointerAngle, slider.isEnabled());
}
