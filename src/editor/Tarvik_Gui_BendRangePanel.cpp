/*
 * Builds the pitch-bend range panel: a single centred, non-editable combo box of twelve ranges
 * bound to the "bendrange" parameter, drawn over the shared frame and captions and placed in
 * proportion to the panel's size.
 */
#include "editor/Tarvik_Gui_BendRangePanel.h"

namespace
{
// The captions scale with the main panel's height.
constexpr float captionHeightFraction = 0.022727273f;
// Each caption is text with its placement in panel proportions.
const Tarvik_Gui_base::Caption captions[] = {
    {"BEND", {0.0458f, 0.15f, 0.3726f, 0.375f}},
    {"RANGE", {0.0458f, 0.49f, 0.3726f, 0.375f}},
};

// Item i (id i + 1) stands for the parameter value i.
constexpr int numRanges = 12;

// The menu's placement as fractions of the panel's width and height.
constexpr Tarvik_Gui_base::Proportions menuBounds{0.4641f, 0.247f, 0.4575f, 0.48f};
} // namespace

Tarvik_Gui_BendRangePanel::Tarvik_Gui_BendRangePanel(juce::AudioProcessorValueTreeState& state)
{
    rangeMenu = std::make_unique<juce::ComboBox>("new combo box");
    addAndMakeVisible(*rangeMenu);
    rangeMenu->setLookAndFeel(&lafFlatComboBox);
    rangeMenu->setEditableText(false);
    rangeMenu->setJustificationType(juce::Justification::centred);
    // Item ids run from 1 to 12. The attachment maps values by item index, so the first item is
    // index 0.
    for (int semitones = 1; semitones <= numRanges; ++semitones)
        rangeMenu->addItem("+/- " + juce::String(semitones) + "st", semitones);
    // The items already exist here, as the combo box attachment needs them to be added before it
    // is made.
    rangeAttachment = std::make_unique<TarvikComboBoxAttachment>(state, "bendrange", *rangeMenu);
    setOpaque(true);
}

Tarvik_Gui_BendRangePanel::~Tarvik_Gui_BendRangePanel()
{
    // The attachment is deleted before the combo box it listens to.
    rangeAttachment.reset();
    rangeMenu.reset();
}

void Tarvik_Gui_BendRangePanel::paint(juce::Graphics& g)
{
    paintFrame(g);
    paintCaptions(g, captionHeightFraction, captions);
}

void Tarvik_Gui_BendRangePanel::resized()
{
    rangeMenu->setBounds(proportionalBounds(menuBounds));
}
