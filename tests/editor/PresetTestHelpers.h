#pragma once

#include "EditorTestHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace presettest
{
// A folder of its own under the test program's temporary home folder, deleted at the end.
class ScratchFolder
{
public:
    ScratchFolder()
        : root(juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                   .getNonexistentChildFile("presets", "", false))
    {
        root.createDirectory();
    }

    ~ScratchFolder() { root.deleteRecursively(); }

    // A file at a path relative to the folder (parent folders created), with the given text.
    juce::File write(const juce::String& relativePath, const juce::String& text = "<TARVIK/>") const
    {
        auto file = root.getChildFile(relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText(text);
        return file;
    }

    juce::File folder(const juce::String& relativePath) const
    {
        auto made = root.getChildFile(relativePath);
        made.createDirectory();
        return made;
    }

    juce::String path() const { return root.getFullPathName(); }

    const juce::File root;

    JUCE_DECLARE_NON_COPYABLE(ScratchFolder)
};

// A menu as one line: items as text=id, submenus as name{items}, separators as "-", and
// "(off)" after what is disabled.
inline juce::String describe(const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        const juce::String off = item.isEnabled ? "" : "(off)";
        if (item.isSeparator)
            parts.add("-");
        else if (item.subMenu != nullptr)
            parts.add(item.text + off + "{" + describe(*item.subMenu) + "}");
        else
            parts.add(item.text + "=" + juce::String(item.itemID) + off + (item.isTicked ? "(ticked)" : ""));
    }
    return parts.joinIntoString(" ");
}

// The files' paths relative to a folder, in order.
inline juce::String relativePaths(const juce::Array<juce::File>& files, const juce::File& folder)
{
    juce::StringArray paths;
    for (const auto& file : files)
        paths.add(file.getRelativePathFrom(folder));
    return paths.joinIntoString(" ");
}
// What the editor's parameter controls show, one line per control in tree order: every slider's
// value, every combo box's selected id and every toggling button's state.
inline juce::String controlSnapshot(juce::Component& root)
{
    using editortest::findAll;
    juce::StringArray lines;
    for (auto* slider : findAll<juce::Slider>(root, [](juce::Slider&) { return true; }))
        lines.add("slider " + slider->getName() + " " + juce::String(slider->getValue(), 9));
    for (auto* comboBox : findAll<juce::ComboBox>(root, [](juce::ComboBox&) { return true; }))
        lines.add("combo " + comboBox->getName() + " " + juce::String(comboBox->getSelectedId()));
    for (auto* button :
         findAll<juce::Button>(root, [](juce::Button& b) { return b.getClickingTogglesState(); }))
        lines.add("button " + button->getName() + " " + (button->getToggleState() ? "on" : "off"));
    return lines.joinIntoString("\n");
}
} // namespace presettest
