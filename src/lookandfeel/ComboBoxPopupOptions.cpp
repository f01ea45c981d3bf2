/*
 * Popup options for a combo box: anchored to it, at least its width, one column, items as tall as
 * its label.
 */
#include "lookandfeel/ComboBoxPopupOptions.h"

juce::PopupMenu::Options comboBoxPopupOptions(juce::ComboBox& box, juce::Label& label)
{
    return juce::PopupMenu::Options()
        .withTargetComponent(&box)
        .withItemThatMustBeVisible(box.getSelectedId())
        .withMinimumWidth(box.getWidth())
        .withMaximumNumColumns(1)
        .withStandardItemHeight(label.getHeight());
}
