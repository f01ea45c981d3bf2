/*
 * Builds the play-mode panel: three on/off text buttons for retrigger, filter tracking and LFO
 * reset, each bound to its parameter by ID. paint draws the shared frame and the two-line
 * captions, and resized lays the buttons out in one evenly spaced row, scaled to the panel.
 */
#include "editor/Tarvik_Gui_ControlModesPanel.h"

#include <utility>

namespace
{
// The captions scale with the main panel's height.
constexpr float captionHeightFraction = 0.019607843831181526f;
// Each mode's caption is split over two lines, at two heights in the same column.
const Tarvik_Gui_base::Caption captions[] = {
    {"RE-", {0.0458f, 0.115f, 0.3137f, 0.1857f}},    {"TRIGGER", {0.0458f, 0.265f, 0.3203f, 0.1857f}},
    {"FILTER", {0.3595f, 0.115f, 0.3137f, 0.1857f}}, {"TRACK", {0.3595f, 0.265f, 0.3137f, 0.1857f}},
    {"LFO", {0.6601f, 0.115f, 0.3137f, 0.1857f}},    {"RESET", {0.6601f, 0.265f, 0.3137f, 0.1857f}},
};

// Layout: three toggles in a row, in proportions of the panel's width (x, width) and height (y,
// height).
constexpr float toggleX = 0.0915f;
constexpr float toggleY = 0.55f;
constexpr float toggleWidth = 0.2092f;
constexpr float toggleHeight = 0.33f;
constexpr float toggleGap = 0.1f;
} // namespace

Tarvik_Gui_ControlModesPanel::Tarvik_Gui_ControlModesPanel(juce::AudioProcessorValueTreeState& state)
{
    // Pairs each button member with its parameter ID, so creating, setting up and binding all
    // follow one path.
    for (auto [toggle, id] :
         {std::pair{&retriggerToggle, "cmode_reTrig"}, std::pair{&filterTrackToggle, "cmode_filtTrk"},
          std::pair{&lfoResetToggle, "cmode_lfoReset"}})
    {
        *toggle = std::make_unique<juce::TextButton>("new button");
        addAndMakeVisible(**toggle);
        setUpSwitch(**toggle, lafFlatOnOffButton, juce::translate("OFF"));
        // Binding happens after setup, so the button has its look and text before its first value
        // is shown.
        attachments.attach(state, id, **toggle);
    }
    setOpaque(true);
}

Tarvik_Gui_ControlModesPanel::~Tarvik_Gui_ControlModesPanel()
{
    // The attachments are cleared before the buttons they control are deleted.
    attachments.clear();
    retriggerToggle.reset();
    filterTrackToggle.reset();
    lfoResetToggle.reset();
}

void Tarvik_Gui_ControlModesPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
    paintCaptions(g, captionHeightFraction, captions);
}

void Tarvik_Gui_ControlModesPanel::resized()
{
    // Each size is rounded separately. At a width of 300, the buttons are 63 wide with 30 between
    // them, starting at x 27, so they land at 27, 120 and 213.
    const int width = proportionOfWidth(toggleWidth);
    const int gap = proportionOfWidth(toggleGap);
    const int y = proportionOfHeight(toggleY);
    const int height = proportionOfHeight(toggleHeight);
    int x = proportionOfWidth(toggleX);
    for (auto* toggle : {retriggerToggle.get(), filterTrackToggle.get(), lfoResetToggle.get()})
    {
        toggle->setBounds(x, y, width, height);
        x += gap + width;
    }
}
