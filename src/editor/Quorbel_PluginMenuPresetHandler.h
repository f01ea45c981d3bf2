#pragma once

#include "lookandfeel/Tarvik_CLAF_FlatComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The ids of the plug-in menu's commands. Ids from 1 up to the number of listed presets are
// preset ids; both kinds share one space and one handler (the editor's).
enum class PluginMenuCommand : int
{
    cmdSave = 100000001,
    cmdSaveAs = 100000002,
    cmdInitializeAll = 100000003,
    cmdSetPresetFolder = 100000006,
    cmdOpenPresetFolder = 100000007,
    cmdVisitWebSite = 100000008,
    cmdOpenManual = 100000009,
    cmdBugReport = 100000010,
    cmdAbout = 100000013,
    cmdResetWindowSize = 100000014
};

// The editor's preset and plug-in menus: the preset files of the last scan, the position the
// arrows remember, the link buttons behind the web commands, and the look-and-feel both menus use.
// Message thread only.
class Quorbel_PluginMenuPresetHandler
{
public:
    enum class PresetStep
    {
        previous,
        next
    };

    Quorbel_PluginMenuPresetHandler();
    virtual ~Quorbel_PluginMenuPresetHandler();

    // The preset menu of a folder; refills presetFiles.
    juce::PopupMenu buildPresetMenu(const juce::String& presetFolder);
    void scanPresetFolder(juce::PopupMenu& menu, const juce::String& presetFolder);
    juce::PopupMenu buildPluginMenu();
    // The id of the preset before or after the current one, or 0 for none.
    int stepPreset(PresetStep direction, const juce::String& currentPresetPath,
                   const juce::String& presetFolder);

    // the preset files of the last scan in menu order: the file at position i has the menu id i + 1
    juce::Array<juce::File> presetFiles;
    // the position in presetFiles that the last arrow click returned; -1 before the first
    int currentPresetIndex = -1;

protected:
    // never shown: only their click actions are used (web site, manual, contact page)
    juce::HyperlinkButton webSiteLink;
    juce::HyperlinkButton manualLink;
    juce::HyperlinkButton contactLink;
    // given to both menus
    Tarvik_CLAF_FlatComboBox menuLookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE(Quorbel_PluginMenuPresetHandler)
};
