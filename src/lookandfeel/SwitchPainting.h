#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the two sliding switches share: their texts are drawn with the switch body, so the text
// pass draws nothing, and the font that sizes a switch to its text is a plain one of at most 15.
juce::Font switchTextButtonFont(int buttonHeight);
int switchTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight);

// The switch's light knob in the given circle, with its faint outline of the given thickness.
void paintSwitchKnob(juce::Graphics& g, juce::Rectangle<float> knob, float outlineThickness);

// The switch's state text in the given area: the on text at the left, the off text at the right, in
// a light bold face of the given proportion of the area's height.
void paintSwitchStateText(juce::Graphics& g, juce::Rectangle<int> area, float fontHeightOfArea, bool on,
                          const juce::String& onText, const juce::String& offText);
