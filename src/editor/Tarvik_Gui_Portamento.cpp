#include "editor/Tarvik_Gui_Portamento.h"

namespace
{
constexpr Tarvik_Gui_base::Proportions captionArea{0.098f, 0.12f, 0.7908f, 0.1882f};
// The caption scales with this panel's own height.
constexpr float captionHeight = 0.2f;
constexpr float fittedTextMinimumScale = 0.5f;

// The knob's arc, from 1.3 pi to 2.7 pi.
constexpr float arcStart = juce::MathConstants<float>::pi * 1.3f;
constexpr float arcEnd = juce::MathConstants<float>::pi * 2.7f;
constexpr double timeDoubleClickValue = 0.0;

// Layout: the button in proportions of the panel's width (x, width) and height (y, height); the
// square knob right of it, centred on it vertically, as wide as the panel less twice the margin.
constexpr Tarvik_Gui_base::Proportions buttonBounds{0.098f, 0.48f, 0.366f, 0.3765f};
constexpr float knobX = 0.59f;
constexpr float knobMargin = 0.345f;
} // namespace

Tarvik_Gui_Portamento::Tarvik_Gui_Portamento(juce::AudioProcessorValueTreeState& state)
{
    timeKnob = std::make_unique<juce::Slider>("new slider");
    addAndMakeVisible(*timeKnob);
    timeKnob->setRotaryParameters(arcStart, arcEnd, false);
    setUpKnob(*timeKnob, lafFlatKnob, "new slider");
    timeAttachment = std::make_unique<TarvikSliderAttachment>(state, "porta_time", *timeKnob);

    // The look-and-feel shows "ON" or "OFF"; the button text stays its name.
    onOffButton = std::make_unique<juce::TextButton>("new button");
    addAndMakeVisible(*onOffButton);
    onOffButton->setLookAndFeel(&lafFlatOnOffButton);
    onOffButton->setClickingTogglesState(true);
    onOffAttachment = std::make_unique<TarvikButtonAttachment>(state, "porta_onoff", *onOffButton);

    timeKnob->setDoubleClickReturnValue(true, timeDoubleClickValue);
    setOpaque(true);
}

Tarvik_Gui_Portamento::~Tarvik_Gui_Portamento()
{
    onOffAttachment.reset();
    timeAttachment.reset();
    timeKnob.reset();
    onOffButton.reset();
}

void Tarvik_Gui_Portamento::paint(juce::Graphics& g)
{
    paintFrame(g);
    g.setColour(palette[10]);
    g.setFont(juce::Font("Robot Regular", static_cast<float>(proportionOfHeight(captionHeight)),
                         juce::Font::plain));
    g.drawFittedText(juce::translate("PORTAMENTO "), proportionalBounds(captionArea),
                     juce::Justification::centred, 1, fittedTextMinimumScale);
}

void Tarvik_Gui_Portamento::resized()
{
    const auto button = proportionalBounds(buttonBounds);
    onOffButton->setBounds(button);
    const int side = juce::jmax(0, getWidth() - 2 * proportionOfWidth(knobMargin));
    timeKnob->setBounds(proportionOfWidth(knobX), button.getY() + button.getHeight() / 2 - side / 2, side,
                        side);
}
