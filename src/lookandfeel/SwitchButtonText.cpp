/*
 * The font of a switch text button is 0.6 of its height capped at 15 (height 20 gives 12, height
 * 30 gives 15), and its fitted width is the text width plus one button height.
 */
#include "lookandfeel/SwitchButtonText.h"

namespace
{
constexpr float fontHeightOfButton = 0.6f;
constexpr float maximumFontHeight = 15.0f;
} // namespace

juce::Font switchTextButtonFont(int buttonHeight)
{
    return juce::Font(juce::jmin(fontHeightOfButton * (float)buttonHeight, maximumFontHeight));
}

int switchTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight)
{
    return switchTextButtonFont(buttonHeight).getStringWidth(button.getButtonText()) + buttonHeight;
}
