/*
 * Works out a text button's indents and text width from its size, its connected edges and the font
 * height.
 */
#include "lookandfeel/ButtonTextInsets.h"

ButtonTextInsets ButtonTextInsets::forButton(const juce::Button& button, float fontHeight)
{
    const int W = button.getWidth();
    const int H = button.getHeight();

    ButtonTextInsets insets;
    insets.yIndent = juce::jmin(4, juce::roundToInt(0.3f * (float)H));
    const int cornerSize = juce::jmin(H, W) / 2;
    const int indentLimit = juce::roundToInt(fontHeight * 0.6f);
    // For a 100×20 button with font height 14: corner 10, cap 8, indent 2 + 5 = 7, or 2 + 2 = 4 on
    // a connected side.
    insets.leftIndent = juce::jmin(indentLimit, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    insets.rightIndent = juce::jmin(indentLimit, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    insets.textWidth = W - insets.leftIndent - insets.rightIndent;
    return insets;
}
