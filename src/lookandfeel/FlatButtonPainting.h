#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The design shared by the three flat buttons: a dark field, an inner field in the button's on or
// off colour, an outline, and the text (or an arrow) in the text colour.

// insetOfWidth: the inner field's inset as a proportion of the width (at least 2 pixels).
void paintFlatButtonBackground(juce::Graphics& g, juce::Button& button, float insetOfWidth);

// Draws an arrow instead of the text when the button's name is "arrow_left", "arrow_right",
// "arrow_up" or "arrow_down" and arrows is FlatButtonArrows::byName.
enum class FlatButtonArrows
{
    none,
    byName
};

void paintFlatButtonText(juce::Graphics& g, juce::TextButton& button, const juce::Font& font,
                         const juce::String& content, FlatButtonArrows arrows);
