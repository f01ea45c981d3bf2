/*
 * Builds the output section: pan, volume and drive knobs bound to out_pan, out_vol and out_drive,
 * a limiter switch bound to out_limiter, and the OUTPUT title. Each knob gets a double-click reset
 * value. resized puts the knobs in one row and the limiter just right of the title, and the
 * destructor clears the attachments before it releases the controls they bind.
 */
#include "editor/Tarvik_Gui_OutputPanel.h"

namespace
{
constexpr double panDoubleClickValue = 0.5;
constexpr double volumeDoubleClickValue = 0.5;
constexpr double driveDoubleClickValue = 0.0;

// Layout, in proportions of the panel's width (x, width) and height (y, height): three square
// knobs in one row (pan at the left, drive in the middle, volume mirrored to pan at the right);
// the limiter switch right of the title, reaching 15 % below it.
constexpr float knobSide = 0.29f;
constexpr float knobY = 0.355f;
constexpr float knobMargin = 0.045f;
constexpr Tarvik_Gui_base::Proportions titleBounds{0.3095f, 0.068f, 0.381f, 0.2222f};
constexpr float limiterGap = 0.03f;
constexpr int minimumLimiterGap = 2;
constexpr float limiterWidth = 0.24f;
constexpr float limiterHeightOverTitle = 1.15f;
} // namespace

Tarvik_Gui_OutputPanel::Tarvik_Gui_OutputPanel(juce::AudioProcessorValueTreeState& state)
{
    panKnob = std::make_unique<SnapSlider>("Pan");
    addAndMakeVisible(*panKnob);
    setUpKnob(*panKnob, lafKnob1Bipolar, "Pan", KnobTag::circle2);
    attachments.attach(state, "out_pan", *panKnob);

    volumeKnob = std::make_unique<juce::Slider>("Vol");
    addAndMakeVisible(*volumeKnob);
    setUpKnob(*volumeKnob, lafKnob1, "Vol");
    attachments.attach(state, "out_vol", *volumeKnob);

    driveKnob = std::make_unique<juce::Slider>("Drive");
    addAndMakeVisible(*driveKnob);
    setUpKnob(*driveKnob, lafKnob1, "Drive");
    attachments.attach(state, "out_drive", *driveKnob);

    setUpTitle(title, "OUTPUT");
    addAndMakeVisible(title);

    limiterSwitch = std::make_unique<juce::TextButton>("Limiter");
    addAndMakeVisible(*limiterSwitch);
    setUpSwitch(*limiterSwitch, lafVeloOnOffSwitch, juce::translate("Limiter"));
    limiterSwitch->setColour(juce::ToggleButton::textColourId, palette[5]);
    attachments.attach(state, "out_limiter", *limiterSwitch);

    panKnob->setDoubleClickReturnValue(true, panDoubleClickValue);
    volumeKnob->setDoubleClickReturnValue(true, volumeDoubleClickValue);
    driveKnob->setDoubleClickReturnValue(true, driveDoubleClickValue);
    setOpaque(true);
}

Tarvik_Gui_OutputPanel::~Tarvik_Gui_OutputPanel()
{
    // The attachments are cleared first, so none outlives the control it refers to.
    attachments.clear();
    panKnob.reset();
    volumeKnob.reset();
    driveKnob.reset();
    limiterSwitch.reset();
}

void Tarvik_Gui_OutputPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_OutputPanel::resized()
{
    // Pan and volume sit margin pixels in from each side, with drive centred: at a width of 200,
    // side 58 and margin 9 give x positions 9, 71 and 133.
    const int w = getWidth();
    const int side = proportionOfWidth(knobSide);
    const int y = proportionOfHeight(knobY);
    const int margin = proportionOfWidth(knobMargin);
    panKnob->setBounds(margin, y, side, side);
    driveKnob->setBounds(w / 2 - side / 2, y, side, side);
    volumeKnob->setBounds(w - margin - side, y, side, side);

    const auto titleArea = proportionalBounds(titleBounds);
    title.setBounds(titleArea);
    // The switch starts at least 2 pixels right of the title and is 15 % taller than it, cut to
    // whole pixels: a 30-pixel title gives a 34-pixel switch.
    limiterSwitch->setBounds(
        titleArea.getRight() + juce::jmax(minimumLimiterGap, proportionOfWidth(limiterGap)), titleArea.getY(),
        proportionOfWidth(limiterWidth),
        static_cast<int>(static_cast<float>(titleArea.getHeight()) * limiterHeightOverTitle));
}
