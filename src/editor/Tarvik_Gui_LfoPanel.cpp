#include "editor/Tarvik_Gui_LfoPanel.h"

#include <cmath>

namespace
{
const juce::String rateKnobID = "lforate";
// Shown until the rate knob first moves (a rate of exactly 0 when the panel opens never does).
const juce::String initialReadOutText = "0.12Hz";
const juce::Colour readOutTextColour(0xfff5f5f5);
const juce::Colour readOutBackgroundColour(0x00000000);

constexpr double rateDoubleClickValue = static_cast<double>(0.3f);
constexpr double phaseDoubleClickValue = 0.0;

// Layout, in proportions of the panel's width (x, width) and height (y, height).
constexpr float rateX = 0.05f;
constexpr float knobY = 0.4f;
constexpr float knobSide = 0.43f;
constexpr float knobGap = 0.03f;
constexpr float titleCentre = 0.5f;
constexpr float titleY = 0.0725f;
constexpr float titleWidth = 0.4f;
constexpr float titleHeight = 0.2202f;
// The read-out: a fraction of the rate knob's size, centred on it and raised by a fraction of
// the panel's height.
constexpr float readOutWidth = 0.465f;
constexpr float readOutHeight = 0.28f;
constexpr float readOutRaise = 0.048f;
} // namespace

Tarvik_Gui_LfoPanel::Tarvik_Gui_LfoPanel(juce::AudioProcessorValueTreeState& state)
{
    setUpTitle(title, "LFO");
    addAndMakeVisible(title);

    // Listening before the attachment exists, so that its first value already reaches the
    // read-out.
    addAndMakeVisible(rateKnob);
    setUpKnob(rateKnob, lafKnob1, "Rate");
    rateKnob.addListener(this);
    rateKnob.setComponentID(rateKnobID);
    attachments.attach(state, "lfo_rate", rateKnob);

    addAndMakeVisible(phaseKnob);
    setUpKnob(phaseKnob, lafKnob1, "Phase");
    attachments.attach(state, "lfo_phase", phaseKnob);

    setUpReadOut(rateReadOut, readOutTextColour, readOutBackgroundColour, initialReadOutText);
    addAndMakeVisible(rateReadOut);

    rateKnob.setDoubleClickReturnValue(true, rateDoubleClickValue);
    phaseKnob.setDoubleClickReturnValue(true, phaseDoubleClickValue);
    setOpaque(true);
}

Tarvik_Gui_LfoPanel::~Tarvik_Gui_LfoPanel()
{
    cancelPendingUpdate();
}

void Tarvik_Gui_LfoPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_LfoPanel::resized()
{
    const int side = proportionOfWidth(knobSide);
    const int y = proportionOfHeight(knobY);
    rateKnob.setBounds(proportionOfWidth(rateX), y, side, side);
    phaseKnob.setBounds(proportionOfWidth(knobGap) + proportionOfWidth(rateX) + side, y, side, side);

    const int titleW = proportionOfWidth(titleWidth);
    title.setBounds(proportionOfWidth(titleCentre) - titleW / 2, proportionOfHeight(titleY), titleW,
                    proportionOfHeight(titleHeight));

    rateReadOut.setBounds(raisedReadOutBounds(rateKnob.getBounds(), readOutWidth, readOutHeight,
                                              proportionOfHeight(readOutRaise)));
}

void Tarvik_Gui_LfoPanel::sliderValueChanged(juce::Slider* slider)
{
    if (slider == nullptr || slider->getComponentID() != rateKnobID)
        return;
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void Tarvik_Gui_LfoPanel::handleAsyncUpdate()
{
    const auto value = static_cast<float>(rateKnob.getValue());
    if (value == lastShownRate)
        return;
    lastShownRate = value;
    rateReadOut.setText(rateText(value), juce::dontSendNotification);
}

juce::String Tarvik_Gui_LfoPanel::rateText(float normalisedRate)
{
    // 0.1 Hz at 0, 55 Hz at 1, along 20 to the power of the value; every step in single
    // precision, the exponential in double.
    const float ln20 = 2.9957323f;
    const auto power = static_cast<float>(std::exp(static_cast<double>(ln20 * normalisedRate)));
    const float hertz = ((power - 1.0f) / 19.0f) * 54.9f + 0.1f;
    const float shown = std::floor(hertz * 10.0f) * 0.1f;
    return juce::String(shown) + "Hz";
}
