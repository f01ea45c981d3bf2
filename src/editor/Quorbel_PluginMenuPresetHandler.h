#pragma once

#include "lookandfeel/Tarvik_CLAF_FlatComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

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

    // Preset files carry this extension, matched without regard to letter case.
    static constexpr const char* presetFileExtension = ".vornpreset";

    // The maker's pages behind the link commands.
    static constexpr const char* webSiteAddress = "https://vornwerk.example/tarvik";
    static constexpr const char* manualAddress = "https://vornwerk.example/tarvik/manual";
    static constexpr const char* contactAddress = "https://vornwerk.example/contact";

    Quorbel_PluginMenuPresetHandler();
    virtual ~Quorbel_PluginMenuPresetHandler();

    // The preset menu of a folder; refills presetFiles.
    juce::PopupMenu buildPresetMenu(const juce::String& presetFolder);
    // Every subfolder at any depth becomes a submenu of its own in the top level of the menu,
    // named by the folder's own name, followed by the folder's own presets; ids run from 1 in
    // menu order, and presetFiles gets each file in the same order. Links are followed, but a
    // folder is listed once however many routes lead to it: under its own route when one reaches
    // it without passing through a link, whatever the depth of the others; otherwise under the
    // shallowest route through links, the first in menu order among equals. Only regular files
    // are presets. No listed file is opened.
    void scanPresetFolder(juce::PopupMenu& menu, const juce::String& presetFolder);
    juce::PopupMenu buildPluginMenu();
    // The id of the preset before or after the current one, wrapping around, or 0 for none. A
    // current file missing from the list steps from the position the last step returned.
    int stepPreset(PresetStep direction, const juce::String& currentPresetPath,
                   const juce::String& presetFolder);

    // Opens a web address (the link buttons' click); opens it in the system's browser unless a
    // test puts its own function here.
    std::function<void(const juce::URL&)> openWebAddress;

    // the preset files of the last scan in menu order: the file at position i has the menu id i + 1
    juce::Array<juce::File> presetFiles;
    // the position in presetFiles that the last arrow click returned; -1 before the first
    int currentPresetIndex = -1;

protected:
    // A link that is never shown: its click, which arrives through the message queue after
    // triggerClick, opens its address through the handler's openWebAddress.
    class LinkButton : public juce::HyperlinkButton
    {
    public:
        explicit LinkButton(Quorbel_PluginMenuPresetHandler& ownerToUse) : owner(ownerToUse) {}

    protected:
        void clicked() override;

    private:
        Quorbel_PluginMenuPresetHandler& owner;
    };

    // web site, manual, contact page
    LinkButton webSiteLink{*this};
    LinkButton manualLink{*this};
    LinkButton contactLink{*this};
    // given to both menus
    Tarvik_CLAF_FlatComboBox menuLookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE(Quorbel_PluginMenuPresetHandler)
};
