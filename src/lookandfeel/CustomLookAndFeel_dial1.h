#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's default look-and-feel: installed as the process-wide default while an editor is
// open, it decides the typeface of every text in the editor and draws the components that have no
// look-and-feel of their own (alert windows, the controller-number menus, read-out labels, the
// corner resizer).
class CustomLookAndFeel_dial1 : public juce::LookAndFeel_V2
{
public:
    CustomLookAndFeel_dial1();
    ~CustomLookAndFeel_dial1() override;

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomLookAndFeel_dial1)
};
