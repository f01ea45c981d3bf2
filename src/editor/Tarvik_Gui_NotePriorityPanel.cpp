/*
 * Builds the note-priority section: three radio-grouped buttons labelled LATEST, HIGH and LOW, and
 * a snapping selector slider over the lower part of the panel, bound to the notepriority
 * parameter. The buttons get no attachment; a 100 ms timer reads the selector and passes the
 * chosen index to showSelectorChoice with the buttons in the order latest, high, low. The
 * destructor stops the timer and drops the attachments before the controls they bind.
 */
#include "editor/Tarvik_Gui_NotePriorityPanel.h"

#include <utility>

namespace
{
// The captions scale with the main panel's height.
constexpr float captionHeightFraction = 0.02631578966975212f;
const Tarvik_Gui_base::Caption captions[] = {
    {"NOTE PRIORITY", {0.0458f, 0.12f, 0.8954f, 0.2727f}},
};

// Radio group of the three choice buttons, distinct from the main panel's lamp group 1117.
constexpr int radioGroup = 1116;
constexpr int mirrorPeriodMs = 100;

// Layout, in proportions of the panel's width (x, width) and height (y, height).
constexpr Tarvik_Gui_base::Proportions latestBounds{0.0523f, 0.5f, 0.3137f, 0.3636f};
constexpr Tarvik_Gui_base::Proportions highBounds{0.3922f, 0.5f, 0.2614f, 0.3636f};
constexpr Tarvik_Gui_base::Proportions lowBounds{0.6797f, 0.5f, 0.2614f, 0.3636f};
// The selector spans the row from 0.05 to 0.95 across and from 0.4 to 0.9 down.
constexpr float selectorX = 0.05f;
constexpr float selectorWidth = 0.9f;
constexpr float selectorTop = 0.4f;
constexpr float selectorBottomMargin = 0.1f;
} // namespace

Tarvik_Gui_NotePriorityPanel::Tarvik_Gui_NotePriorityPanel(juce::AudioProcessorValueTreeState& state)
{
    for (auto [button, text] :
         {std::pair{&latestButton, "LATEST"}, std::pair{&highButton, "HIGH"}, std::pair{&lowButton, "LOW"}})
    {
        *button = std::make_unique<juce::TextButton>("new button");
        addAndMakeVisible(**button);
        setUpSelectorButton(**button, lafFlatButton, "new button", juce::translate(text), radioGroup);
    }

    selector = std::make_unique<SnapSlider3>("Note Priority");
    setUpSelectorSlider(*selector, "Note Priority");
    // The attachment switches the double-click back on, with the parameter's default.
    selector->setDoubleClickReturnValue(false, 0.0);
    addAndMakeVisible(*selector);
    attachments.attach(state, "notepriority", *selector);

    setOpaque(true);
    // Started only after the selector exists, since timerCallback dereferences it.
    startTimer(mirrorPeriodMs);
}

Tarvik_Gui_NotePriorityPanel::~Tarvik_Gui_NotePriorityPanel()
{
    // Stopping the timer first, and clearing the attachments before resetting the selector, keeps
    // both from touching a destroyed control.
    stopTimer();
    attachments.clear();
    selector.reset();
    latestButton.reset();
    lowButton.reset();
    highButton.reset();
}

void Tarvik_Gui_NotePriorityPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
    paintCaptions(g, captionHeightFraction, captions);
}

void Tarvik_Gui_NotePriorityPanel::resized()
{
    latestButton->setBounds(proportionalBounds(latestBounds));
    highButton->setBounds(proportionalBounds(highBounds));
    lowButton->setBounds(proportionalBounds(lowBounds));

    const int h = getHeight();
    // Both clamps keep the selector's height at zero or more: at a height of 110 it gets top 44,
    // margin 11 and height 55.
    const int top = juce::jmin(proportionOfHeight(selectorTop), h);
    const int bottomMargin = juce::jmin(proportionOfHeight(selectorBottomMargin), h - top);
    selector->setBounds(proportionOfWidth(selectorX), top, proportionOfWidth(selectorWidth),
                        h - top - bottomMargin);
}

void Tarvik_Gui_NotePriorityPanel::timerCallback()
{
    showSelectorChoice(truncatedChoice(selector->getValue()), lastShownIndex,
                       {latestButton.get(), highButton.get(), lowButton.get()});
}
