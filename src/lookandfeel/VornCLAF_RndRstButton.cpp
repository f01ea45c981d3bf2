/*
 * The background is an outline, with a translucent white fill while the mouse button is down.
 * drawButtonText looks up the entry whose text equals the button's text and loads its path from
 * VornIconData, taking the toggled-on icon when the button is on. It fits and scales that path,
 * then fills it black while pressed and white otherwise.
 */
#include "lookandfeel/VornCLAF_RndRstButton.h"

#include "lookandfeel/VornIconData.h"

namespace
{
constexpr juce::uint32 pressFill = 0x99ffffff;
constexpr juce::uint32 outlineColour = 0xffcccccc;

// Each icon is fitted into a square box of the button's height, then scaled about the button's
// top-left corner.
struct IconPlacement
{
    const char* text;
    VornIconData::Icon icon;
    VornIconData::Icon toggledOnIcon;
    float boxX; // of the width
    float boxY; // of the height
    float scale;
};

using Icon = VornIconData::Icon;
// The first match wins. A text with no entry leaves the path empty, so nothing is drawn.
const IconPlacement placements[] = {
    {"random", Icon::random, Icon::random, 0.175f, 0.138f, 0.81f},
    {"reset", Icon::reset, Icon::reset, 0.12f, 0.138f, 0.8f},
    {"undo", Icon::undo, Icon::undo, 0.12f, 0.138f, 0.8f},
    {"redo", Icon::redo, Icon::redo, 0.12f, 0.138f, 0.8f},
    {"lock", Icon::lockOff, Icon::lockOn, 0.0f, 0.0f, 1.0f},
};
} // namespace

void VornCLAF_RndRstButton::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool, bool)
{
    const auto bounds =
        juce::Rectangle<float>(0.0f, 0.0f, (float)button.getWidth(), (float)button.getHeight());
    if (button.isMouseButtonDown())
    {
        g.setColour(juce::Colour(pressFill));
        g.fillRect(bounds);
    }
    g.setColour(juce::Colour(outlineColour));
    g.drawRect(bounds, 1.0f);
}

void VornCLAF_RndRstButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto text = button.getButtonText();
    const auto W = (float)button.getWidth();
    const auto H = (float)button.getHeight();

    juce::Path icon;
    for (const auto& placement : placements)
    {
        if (text == placement.text)
        {
            const auto& data =
                VornIconData::get(button.getToggleState() ? placement.toggledOnIcon : placement.icon);
            icon.loadPathFromData(data.getData(), data.getSize());
            // The icon is fitted, with its proportions kept, into an H by H square at (boxX * W,
            // boxY * H). For a 60 by 30 "reset" button the box is at (7.2, 4.14) and 30 pixels
            // across.
            icon.scaleToFit(placement.boxX * W, placement.boxY * H, H, H, true);
            // The scale is about the origin, so the position shrinks too. The "reset" box above
            // ends up at (5.76, 3.31) and 24 pixels across.
            icon.applyTransform(juce::AffineTransform::scale(placement.scale));
            break;
        }
    }

    // This uses the same press test as the background, so the icon colour and the fill change
    // together.
    g.setColour(button.isMouseButtonDown() ? juce::Colours::black : juce::Colours::white);
    g.fillPath(icon);
}
