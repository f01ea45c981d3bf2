#include "editor/Tarvik_Gui_transpPanel.h"

namespace
{
// The captions scale with the main panel's height.
constexpr float captionHeightFraction = 0.027777778f;
const Tarvik_Gui_base::Caption captions[] = {
    {"TRANSPOSE", {0.058f, 0.105f, 0.8889f, 0.2769f}},
};

// Button i shows the value i.
const char* const buttonTexts[Tarvik_Gui_transpPanel::numChoices] = {"-2", "-1", "0", "+1", "+2"};

constexpr int radioGroup = 1115;
constexpr int mirrorPeriodMs = 100;

// Layout, in proportions of the panel's width (x, width) and height (y, height). The last
// button starts a little further on than the step between the others.
constexpr float buttonXs[Tarvik_Gui_transpPanel::numChoices] = {0.0523f, 0.2353f, 0.4183f, 0.6013f, 0.7908f};
constexpr float buttonY = 0.4923f;
constexpr float buttonWidth = 0.1569f;
constexpr float buttonHeight = 0.3384f;
// The selector covers the whole panel but a margin at each side.
constexpr float selectorMargin = 0.01f;
} // namespace

Tarvik_Gui_transpPanel::Tarvik_Gui_transpPanel(juce::AudioProcessorValueTreeState& state)
{
    for (int i = 0; i < numChoices; ++i)
    {
        auto& button = buttons[static_cast<size_t>(i)];
        const juce::String name = "Button " + juce::String(i);
        button = std::make_unique<juce::TextButton>(name);
        setUpSelectorButton(*button, lafFlatButton, name, buttonTexts[i], radioGroup);
        addAndMakeVisible(*button);
    }

    selector = std::make_unique<SnapSlider_Transp>("Transpose");
    setUpSelectorSlider(*selector, "Transpose");
    addAndMakeVisible(*selector);
    selectorAttachment = std::make_unique<TarvikSliderAttachment>(state, "transp", *selector);

    setOpaque(true);
    startTimer(mirrorPeriodMs);
}

Tarvik_Gui_transpPanel::~Tarvik_Gui_transpPanel()
{
    stopTimer();
    selectorAttachment.reset();
    for (auto& button : buttons)
        button.reset();
}

void Tarvik_Gui_transpPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
    paintCaptions(g, captionHeightFraction, captions);
}

void Tarvik_Gui_transpPanel::resized()
{
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds(proportionalBounds({buttonXs[i], buttonY, buttonWidth, buttonHeight}));
    const int margin = proportionOfWidth(selectorMargin);
    selector->setBounds(margin, 0, juce::jmax(0, getWidth() - 2 * margin), juce::jmax(0, getHeight()));
}

void Tarvik_Gui_transpPanel::timerCallback()
{
    showSelectorChoice(
        truncatedChoice(selector->getValue()), lastShownIndex,
        {buttons[0].get(), buttons[1].get(), buttons[2].get(), buttons[3].get(), buttons[4].get()});
}
