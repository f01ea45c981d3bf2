#include "lookandfeel/Tarvik_VeloOnOffSwitch.h"

#include "lookandfeel/SwitchPainting.h"

namespace
{
// Body in the lower half, as proportions of the button.
constexpr juce::uint32 bodyColour = 0xff191919;
constexpr juce::uint32 bodyOutlineColour = 0x55ffffff;
constexpr float bodyCornerSize = 4.2f;
constexpr float bodyOutlineThickness = 1.0f;
constexpr float bodyInsetX = 0.15f;
constexpr float bodyTop = 0.465f;
constexpr float bodyHeight = 0.5f;

// Knob: size and x as proportions of the body width, x measured from the button's left edge.
constexpr juce::uint32 knobShadowColour = 0xff000000;
constexpr float knobSize = 0.31f;
constexpr float knobOnX = 0.836f;
constexpr float knobOffX = 0.28f;
constexpr float knobShadowOffsetX = 0.08f;    // of the knob size
constexpr float knobShadowOffsetY = 0.15f;    // of the knob size
constexpr float knobOutlineThickness = 0.02f; // of the button width

// Caption on top.
constexpr juce::uint32 captionColour = 0xff121212;
constexpr float captionFontHeight = 0.8f; // of the caption height

// State text.
constexpr float textInsetX = 0.22f;
constexpr float textTop = 0.45f;
constexpr float textFontHeight = 0.7f; // of the text area height
} // namespace

void Tarvik_VeloOnOffSwitch::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                  const juce::Colour&, bool, bool)
{
    const int W = button.getWidth();
    const int H = button.getHeight();
    const auto Wf = (float)W;
    const auto Hf = (float)H;
    const bool on = button.getToggleState();

    const int bx = (int)(bodyInsetX * Wf);
    const int by = (int)(bodyTop * Hf);
    const int bw = juce::jmax(0, W - 2 * bx);
    const int bh = juce::jmax(0, (int)(bodyHeight * Hf));
    juce::Path body;
    body.addRoundedRectangle((float)bx, (float)by, (float)bw, (float)bh, bodyCornerSize);
    g.setColour(juce::Colour(bodyColour));
    g.fillPath(body);
    g.setColour(juce::Colour(bodyOutlineColour));
    g.strokePath(body, juce::PathStrokeType(bodyOutlineThickness));

    const int s = (int)(knobSize * (float)bw);
    const int knobY = bh / 2 + by - s / 2;
    const int knobX = (int)((on ? knobOnX : knobOffX) * (float)bw);
    const juce::Rectangle<float> knob((float)knobX, (float)knobY, (float)s, (float)s);
    juce::Path knobPath;
    knobPath.addEllipse(knob);
    // The framework refuses a shadow of radius 0, which a knob under 2 pixels would give.
    if (s / 2 > 0)
        juce::DropShadow(juce::Colour(knobShadowColour), s / 2,
                         {(int)(knobShadowOffsetX * (float)s), (int)(knobShadowOffsetY * (float)s)})
            .drawForPath(g, knobPath);
    paintSwitchKnob(g, knob, knobOutlineThickness * Wf);

    const int captionHeight = H - (int)(0.5f * Hf);
    g.setColour(juce::Colour(captionColour));
    g.setFont(
        juce::Font("Robot Medium", (float)(int)(captionFontHeight * (float)captionHeight), juce::Font::bold));
    g.drawFittedText(button.getName(), juce::Rectangle<int>(0, 0, W, captionHeight),
                     juce::Justification::centredTop, 1, 0.5f);

    const int ax = (int)(textInsetX * Wf);
    const juce::Rectangle<int> area(ax, (int)(textTop * Hf), juce::jmax(0, W - 2 * ax),
                                    juce::jmax(0, H - (int)(0.5f * Hf)));
    const bool isSub = button.getName() == "Sub";
    paintSwitchStateText(g, area, textFontHeight, on, isSub ? "SQU" : "ON", isSub ? "TRI" : "OFF");
}

juce::Font Tarvik_VeloOnOffSwitch::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return switchTextButtonFont(buttonHeight);
}

int Tarvik_VeloOnOffSwitch::getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight)
{
    return switchTextButtonWidthToFitText(button, buttonHeight);
}

void Tarvik_VeloOnOffSwitch::drawButtonText(juce::Graphics&, juce::TextButton&, bool, bool) {}
