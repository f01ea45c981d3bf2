#pragma once

#include "lookandfeel/VornCLAF_Base.h"

// The flat combo boxes of the section panels and the preset bar's popup menus: a flat box with a
// darker bottom line and a small down arrow, and square-cornered menu items in "Robot Medium"
// with no tick marks. Its owners set its colours; it sets none.
class Tarvik_CLAF_FlatComboBox : public VornCLAF_Base
{
public:
    Tarvik_CLAF_FlatComboBox();
    ~Tarvik_CLAF_FlatComboBox() override;

    // Popup menus.
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                           bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                           const juce::String& text, const juce::String& shortcutKeyText,
                           const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuUpDownArrow(juce::Graphics& g, int width, int height, bool isScrollUpArrow) override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    juce::Font getMenuBarFont(juce::MenuBarComponent& menuBar, int itemIndex,
                              const juce::String& itemText) override;

    // Combo boxes.
    void drawComboBox(juce::Graphics& g, int width, int height, bool isMouseButtonDown, int buttonX,
                      int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    juce::Label* createComboBoxTextBox(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    // The popup opens as a plain list that only keeps the selected item in view; it does not
    // start with that item highlighted.
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tarvik_CLAF_FlatComboBox)
};
