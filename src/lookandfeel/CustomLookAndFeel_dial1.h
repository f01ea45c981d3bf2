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

    // Text buttons: square corners, a light gradient, "Robot Medium" text.
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                        bool shouldDrawButtonAsDown) override;

    // Alert windows.
    void drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                      juce::TextLayout& textLayout) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // Popup menus.
    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;

    // Combo boxes.
    void drawComboBox(juce::Graphics& g, int width, int height, bool isMouseButtonDown, int buttonX,
                      int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    // The popup keeps the selected item in view but does not open with it highlighted.
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;

    // Labels.
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

    // The editor's corner resizer.
    void drawCornerResizer(juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomLookAndFeel_dial1)
};
