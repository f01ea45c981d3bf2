#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where a text button's text goes, as the framework lays it out: the indents follow the button's
// size, its connected edges and the height of the font in use.
struct ButtonTextInsets
{
    int yIndent = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    int textWidth = 0;

    static ButtonTextInsets forButton(const juce::Button& button, float fontHeight);
};
