#include "editor/Quorbel_PluginMenuPresetHandler.h"

#include "editor/ColourSettings.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>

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

// What a path leads to, links followed; nothing when it leads nowhere.
std::optional<struct stat> statusOf(const juce::File& file)
{
    struct stat info
    {
    };
    if (::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
        return std::nullopt;
    return info;
}

// A folder however it is reached (through links or not): its device and inode.
using FolderIdentity = std::pair<dev_t, ino_t>;

std::optional<FolderIdentity> identityOf(const juce::File& folder)
{
    const auto status = statusOf(folder);
    if (!status || !S_ISDIR(status->st_mode))
        return std::nullopt;
    return FolderIdentity{status->st_dev, status->st_ino};
}

// The folders directly in a folder (links to folders included), hidden ones left out.
juce::Array<juce::File> foldersIn(const juce::File& folder)
{
    return folder.findChildFiles(juce::File::findDirectories | juce::File::ignoreHiddenFiles, false, "*");
}

// Walks routes one depth at a time: each depth's routes in menu order, a route entered only when
// its folder has not been entered yet. Returns the routes entered at this depth.
juce::Array<juce::File> enterNew(juce::Array<juce::File> reached, std::set<FolderIdentity>& entered)
{
    sortByFoldedPath(reached);
    juce::Array<juce::File> newlyEntered;
    for (const auto& folder : reached)
    {
        const auto identity = identityOf(folder);
        if (identity && entered.insert(*identity).second)
            newlyEntered.add(folder);
    }
    return newlyEntered;
}

// Every folder below the given one, hidden ones and what lies in them left out, in menu order.
// Each folder is entered once however many routes lead to it, so links that lead back up or to
// each other end the walk. A folder reached without passing through a link always keeps that,
// its own, route: those are walked first. Routes through links come second and only add folders
// that no such route reaches; among them a folder keeps the shallowest route, then the first in
// menu order.
juce::Array<juce::File> subfoldersOf(const juce::File& top)
{
    std::set<FolderIdentity> entered;
    if (const auto identity = identityOf(top))
        entered.insert(*identity);

    // The folders themselves, and the links met in them, by depth.
    juce::Array<juce::File> all;
    std::vector<juce::Array<juce::File>> linksByDepth;
    juce::Array<juce::File> depth{top};
    while (!depth.isEmpty())
    {
        juce::Array<juce::File> reached;
        auto& links = linksByDepth.emplace_back();
        for (const auto& folder : depth)
            for (const auto& child : foldersIn(folder))
                (child.isSymbolicLink() ? links : reached).add(child);
        depth = enterNew(std::move(reached), entered);
        all.addArray(depth);
    }

    // Routes through links: those met above, and every route further down from them.
    depth.clearQuick();
    for (std::size_t level = 0; level < linksByDepth.size() || !depth.isEmpty(); ++level)
    {
        juce::Array<juce::File> reached;
        if (level < linksByDepth.size())
            reached.swapWith(linksByDepth[level]);
        for (const auto& folder : depth)
            reached.addArray(foldersIn(folder));
        depth = enterNew(std::move(reached), entered);
        all.addArray(depth);
    }

    sortByFoldedPath(all);
    return all;
}

// The preset files directly in a folder, in menu order. Only regular files (or links to them) are
// presets: a named pipe, a socket or a device of that name is not listed.
juce::Array<juce::File> presetFilesIn(const juce::File& folder, bool includeHidden)
{
    const int whatToFind = juce::File::findFiles | (includeHidden ? 0 : juce::File::ignoreHiddenFiles);
    juce::Array<juce::File> found;
    for (const auto& file : folder.findChildFiles(whatToFind, false, "*"))
    {
        if (!file.getFileName().endsWithIgnoreCase(Quorbel_PluginMenuPresetHandler::presetFileExtension))
            continue;
        const auto status = statusOf(file);
        if (status && S_ISREG(status->st_mode))
            found.add(file);
    }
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

    for (const auto& subfolder : subfoldersOf(folder))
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
