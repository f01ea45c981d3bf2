#include "editor/Quorbel_PluginMenuPresetHandler.h"

#include "editor/ColourSettings.h"

namespace
{
const ColourSetting menuColours[] = {
    {juce::PopupMenu::backgroundColourId, 0xfedddddd},
    {juce::PopupMenu::textColourId, 0xff393939},
    {juce::PopupMenu::highlightedBackgroundColourId, 0xff2583c2},
    {juce::PopupMenu::highlightedTextColourId, 0xffeeeeee},
    {juce::PopupMenu::headerTextColourId, 0xdd121212},
    {juce::ComboBox::backgroundColourId, 0xff9f9f9f},
    {juce::ComboBox::arrowColourId, 0xff454545},
    {juce::ComboBox::textColourId, 0xff363636},
    {juce::ComboBox::buttonColourId, 0xffcccccc},
};

// The plug-in menu, in order; an id of 0 is a separator.
struct PluginMenuEntry
{
    PluginMenuCommand command;
    const char* text;
};

constexpr PluginMenuCommand separator = static_cast<PluginMenuCommand>(0);

const PluginMenuEntry pluginMenuEntries[] = {
    {PluginMenuCommand::cmdSave, "Save"},
    {PluginMenuCommand::cmdSaveAs, "Save as..."},
    {separator, ""},
    {PluginMenuCommand::cmdInitializeAll, "Initialize All Param Values"},
    {separator, ""},
    {PluginMenuCommand::cmdSetPresetFolder, "Set Preset Folder Location"},
    {PluginMenuCommand::cmdOpenPresetFolder, "Open Preset Folder"},
    {separator, ""},
    {PluginMenuCommand::cmdResetWindowSize, "Reset Window Size"},
    {separator, ""},
    {PluginMenuCommand::cmdVisitWebSite, "Visit Vornwerk"},
    {PluginMenuCommand::cmdBugReport, "Bug Report"},
    {separator, ""},
    {PluginMenuCommand::cmdAbout, "About"},
};

// Full paths compared character by character with letters folded to upper case ("Ab" before
// "A_b"); paths that differ only in case keep a fixed order among themselves.
struct FoldedPathOrder
{
    static int compareElements(const juce::File& a, const juce::File& b)
    {
        const auto& pathA = a.getFullPathName();
        const auto& pathB = b.getFullPathName();
        const int folded = pathA.toUpperCase().compare(pathB.toUpperCase());
        return folded != 0 ? folded : pathA.compare(pathB);
    }
};

void sortByFoldedPath(juce::Array<juce::File>& files)
{
    FoldedPathOrder order;
    files.sort(order, true);
}

// The preset files directly in a folder, in menu order. Symbolic links are followed, but never
// round a loop.
juce::Array<juce::File> presetFilesIn(const juce::File& folder, bool includeHidden)
{
    const int whatToFind = juce::File::findFiles | (includeHidden ? 0 : juce::File::ignoreHiddenFiles);
    juce::Array<juce::File> found;
    for (const auto& file :
         folder.findChildFiles(whatToFind, false, "*", juce::File::FollowSymlinks::noCycles))
        if (file.getFileName().endsWithIgnoreCase(Quorbel_PluginMenuPresetHandler::presetFileExtension))
            found.add(file);
    sortByFoldedPath(found);
    return found;
}
} // namespace

void Quorbel_PluginMenuPresetHandler::LinkButton::clicked()
{
    const auto address = getURL();
    if (address.isWellFormed() && owner.openWebAddress != nullptr)
        owner.openWebAddress(address);
}

Quorbel_PluginMenuPresetHandler::Quorbel_PluginMenuPresetHandler()
{
    openWebAddress = [](const juce::URL& address) { address.launchInDefaultBrowser(); };

    webSiteLink.setURL(juce::URL(webSiteAddress));
    manualLink.setURL(juce::URL(manualAddress));
    contactLink.setURL(juce::URL(contactAddress));
    setColours(menuLookAndFeel, menuColours);
}

Quorbel_PluginMenuPresetHandler::~Quorbel_PluginMenuPresetHandler() = default;

juce::PopupMenu Quorbel_PluginMenuPresetHandler::buildPresetMenu(const juce::String& presetFolder)
{
    presetFiles.clear();
    juce::PopupMenu menu;
    menu.setLookAndFeel(&menuLookAndFeel);
    scanPresetFolder(menu, presetFolder);
    return menu;
}

void Quorbel_PluginMenuPresetHandler::scanPresetFolder(juce::PopupMenu& menu,
                                                       const juce::String& presetFolder)
{
    // A setting that names no absolute path names no folder.
    if (!juce::File::isAbsolutePath(presetFolder))
        return;
    const juce::File folder(presetFolder);
    if (!folder.isDirectory())
        return;

    auto addPresets = [this](juce::PopupMenu& target, const juce::Array<juce::File>& files)
    {
        for (const auto& file : files)
        {
            target.addItem(presetFiles.size() + 1, file.getFileNameWithoutExtension());
            presetFiles.add(file);
        }
    };

    auto subfolders = folder.findChildFiles(juce::File::findDirectories | juce::File::ignoreHiddenFiles, true,
                                            "*", juce::File::FollowSymlinks::noCycles);
    sortByFoldedPath(subfolders);

    for (const auto& subfolder : subfolders)
    {
        juce::PopupMenu submenu;
        addPresets(submenu, presetFilesIn(subfolder, true));
        // The framework enables a submenu only when it holds an item.
        menu.addSubMenu(subfolder.getFileName(), submenu);
    }

    addPresets(menu, presetFilesIn(folder, false));
}

juce::PopupMenu Quorbel_PluginMenuPresetHandler::buildPluginMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&menuLookAndFeel);
    for (const auto& entry : pluginMenuEntries)
    {
        if (entry.command == separator)
            menu.addSeparator();
        else
            menu.addItem(static_cast<int>(entry.command), entry.text);
    }
    return menu;
}

int Quorbel_PluginMenuPresetHandler::stepPreset(PresetStep direction, const juce::String& currentPresetPath,
                                                const juce::String& presetFolder)
{
    if (currentPresetPath.isEmpty())
        return 0;

    buildPresetMenu(presetFolder);
    const int count = presetFiles.size();
    if (count == 0)
        return 0;

    for (int i = 0; i < count; ++i)
    {
        if (presetFiles.getReference(i).getFullPathName() == currentPresetPath)
        {
            currentPresetIndex = i;
            break;
        }
    }

    // Files deleted since the last step can leave the remembered position past the end.
    currentPresetIndex = juce::jlimit(-1, count - 1, currentPresetIndex);

    int k = 0;
    if (direction == PresetStep::next)
    {
        k = currentPresetIndex + 1;
        if (k > count - 1)
            k = 0;
    }
    else
    {
        k = currentPresetIndex - 1;
        if (k < 0)
            k = count - 1;
    }

    currentPresetIndex = k;
    return k + 1;
}
