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
    float boxX; // of the width
    float boxY; // of the height
    float scale;
};

const IconPlacement placements[] = {
    {"random", 0.175f, 0.138f, 0.81f}, {"reset", 0.12f, 0.138f, 0.8f}, {"undo", 0.12f, 0.138f, 0.8f},
    {"redo", 0.12f, 0.138f, 0.8f},     {"lock", 0.0f, 0.0f, 1.0f},
};

const juce::MemoryBlock* iconFor(const juce::String& text, bool toggledOn)
{
    if (text == "random")
        return &VornIconData::get(VornIconData::Icon::random);
    if (text == "reset")
        return &VornIconData::get(VornIconData::Icon::reset);
    if (text == "undo")
        return &VornIconData::get(VornIconData::Icon::undo);
    if (text == "redo")
        return &VornIconData::get(VornIconData::Icon::redo);
    if (text == "lock")
        return &VornIconData::get(toggledOn ? VornIconData::Icon::lockOn : VornIconData::Icon::lockOff);
    return nullptr;
}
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
            const auto* data = iconFor(text, button.getToggleState());
            icon.loadPathFromData(data->getData(), data->getSize());
            icon.scaleToFit(placement.boxX * W, placement.boxY * H, H, H, true);
            icon.applyTransform(juce::AffineTransform::scale(placement.scale));
            break;
        }
    }

    g.setColour(button.isMouseButtonDown() ? juce::Colours::black : juce::Colours::white);
    g.fillPath(icon);
}
