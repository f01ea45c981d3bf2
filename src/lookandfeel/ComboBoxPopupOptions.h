#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How a combo box opens its popup in this product: under the box, at least as wide as it, in one
// column of items as high as its text label, with the selected item kept in view but not
// highlighted when the menu opens.
juce::PopupMenu::Options comboBoxPopupOptions(juce::ComboBox& box, juce::Label& label);
