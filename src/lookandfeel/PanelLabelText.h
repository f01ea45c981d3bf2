#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The text of a panel title or caption: one line in the given font, with the label's
// justification, in the label less a strip of 3 % of its height at the bottom.
void drawPanelLabelText(juce::Graphics& g, juce::Label& label, const juce::Font& font);
