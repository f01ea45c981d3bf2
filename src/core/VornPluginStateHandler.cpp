/*
 * Holds the user's working context beside the sound and keeps its folder and window size in the
 * settings file. loadSettings reads that file once, or creates it with the defaults. Each later
 * writer goes through changeSettingsFile, which rereads the file, applies one change and writes
 * the whole file back. The preset name is kept twice: as text under a lock that any thread may
 * read, and as a Value that is written only on the message thread, either directly or through
 * PresetNameUpdater. The folder chooser runs asynchronously and hands its result to
 * presetFolderChosen.
 */
#include "core/VornPluginStateHandler.h"

#include "core/StateXml.h"

namespace
{
// These are the attribute names on the settings file's one root element; the root's tag is written
// but never checked when the file is read.
const char* const windowWidthAttribute = "window_width";
const char* const windowHeightAttribute = "window_height";
const char* const presetLocationAttribute = "presetLocation";

// A failed write goes unnoticed: the values in memory stay as they are.
void writeSettings(const juce::XmlElement& root, const juce::File& file)
{
    // On a first run neither the vendor folder nor the file exists yet, so the folder is created
    // before the file is written.
    file.getParentDirectory().createDirectory();
    root.writeTo(file);
}
} // namespace

VornPluginStateHandler::VornPluginStateHandler()
    : presetName(juce::var("Preset")), presetLocation(juce::var(juce::String())), presetNameText("Preset")
{
}

VornPluginStateHandler::~VornPluginStateHandler()
{
    // The chooser goes first and any queued name update is cancelled, so that neither callback
    // runs against a half-destroyed object.
    folderChooser.reset();
    presetNameUpdater.cancelPendingUpdate();
}

juce::File VornPluginStateHandler::getSettingsFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory).getChildFile("Vornwerk");
}

juce::File VornPluginStateHandler::getSettingsFile()
{
    return getSettingsFolder().getChildFile("Tarvik.settings");
}

juce::File VornPluginStateHandler::getDefaultPresetFolder()
{
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory)
        .getChildFile("Vornwerk")
        .getChildFile("TARVIK");
}

void VornPluginStateHandler::createDefaultSettingsFile()
{
    const juce::String defaultFolder = getDefaultPresetFolder().getFullPathName();

    juce::XmlElement root("TARVIK");
    root.setAttribute(presetLocationAttribute, defaultFolder);
    root.setAttribute(windowWidthAttribute, defaultWindowWidth);
    root.setAttribute(windowHeightAttribute, defaultWindowHeight);
    writeSettings(root, getSettingsFile());

    // Only the folder is set in memory; windowWidth and windowHeight keep their initial values,
    // which match the defaults written above.
    setPresetLocation(defaultFolder);
}

void VornPluginStateHandler::loadSettings()
{
    const juce::File file = getSettingsFile();
    if (!file.exists())
    {
        createDefaultSettingsFile();
        return;
    }

    // A file that does not parse leaves everything as it is, and the writers leave it alone.
    auto root = StateXml::readFile(file);
    if (root == nullptr)
        return;

    setPresetLocation(root->getStringAttribute(presetLocationAttribute));

    // When the width is missing or reads as zero or less, the defaults are used and written back
    // into the file. When the width passes, the height is taken exactly as read.
    int width = defaultWindowWidth;
    int height = defaultWindowHeight;
    if (root->hasAttribute(windowWidthAttribute) &&
        StateXml::readInteger(root->getStringAttribute(windowWidthAttribute)) > 0)
    {
        width = StateXml::readInteger(root->getStringAttribute(windowWidthAttribute));
        height = StateXml::readInteger(root->getStringAttribute(windowHeightAttribute));
    }
    else
    {
        root->setAttribute(windowWidthAttribute, width);
        root->setAttribute(windowHeightAttribute, height);
        writeSettings(*root, file);
    }

    // setWindowSize also rewrites the file through saveWindowSize, so a readable file is written
    // once more on every load.
    setWindowSize(width, height);
}

// The file is reread before every change, so attributes that another instance wrote since
// loadSettings survive, apart from the ones this change sets.
VornPluginStateHandler::SettingsChange
VornPluginStateHandler::changeSettingsFile(const std::function<void(juce::XmlElement&)>& change)
{
    const juce::File file = getSettingsFile();
    if (!file.exists())
    {
        createDefaultSettingsFile();
        return SettingsChange::createdWithDefaults;
    }

    auto root = StateXml::readFile(file);
    if (root == nullptr)
        return SettingsChange::fileUnreadable;

    change(*root);
    writeSettings(*root, file);
    return SettingsChange::stored;
}

void VornPluginStateHandler::saveWindowSize()
{
    // A new file holds the defaults, not the current size, until the next write.
    changeSettingsFile(
        [this](juce::XmlElement& root)
        {
            root.setAttribute(windowWidthAttribute, windowWidth);
            root.setAttribute(windowHeightAttribute, windowHeight);
        });
}

void VornPluginStateHandler::setWindowSize(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
    saveWindowSize();
}

VornPluginStateHandler::WindowSize VornPluginStateHandler::getWindowSize() const
{
    return {windowWidth, windowHeight};
}

VornPluginStateHandler::WindowSize VornPluginStateHandler::getDefaultWindowSize() const
{
    return {defaultWindowWidth, defaultWindowHeight};
}

void VornPluginStateHandler::savePresetLocation(const juce::String& path)
{
    // A new file and memory hold the default folder instead of path.
    const auto outcome = changeSettingsFile([&path](juce::XmlElement& root)
                                            { root.setAttribute(presetLocationAttribute, path); });
    // When the file is unreadable, memory still takes path while the file stays as it was.
    if (outcome != SettingsChange::createdWithDefaults)
        setPresetLocation(path);
}

void VornPluginStateHandler::setPresetLocation(const juce::String& path)
{
    presetLocation = path;
}

juce::String VornPluginStateHandler::getPresetLocation() const
{
    return presetLocation.toString();
}

juce::File VornPluginStateHandler::getPresetFolderChooserStart() const
{
    // For a location of /a/b/presets the chooser starts at /a/b. A remainder that is empty or not
    // absolute gives an empty File, and the chooser then picks its own start.
    const juce::String parent =
        getPresetLocation().upToLastOccurrenceOf(juce::File::getSeparatorString(), false, false);
    return juce::File::isAbsolutePath(parent) ? juce::File(parent) : juce::File();
}

void VornPluginStateHandler::choosePresetFolder()
{
    // The chooser is kept in a member because launchAsync returns at once and the dialog has to
    // outlive this call; a second call replaces the previous chooser.
    folderChooser = std::make_unique<juce::FileChooser>("Select Preset Folder of Tarvik",
                                                        getPresetFolderChooserStart(), "");
    folderChooser->launchAsync(
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
        [this](const juce::FileChooser& chooser) { presetFolderChosen(chooser.getResult()); });
}

void VornPluginStateHandler::presetFolderChosen(const juce::File& folder)
{
    if (folder == juce::File())
        return;

    const juce::String path = folder.getFullPathName();
    setPresetLocation(path);
    savePresetLocation(path);
}

void VornPluginStateHandler::setCurrentPresetPath(const juce::String& path)
{
    currentPresetPath = path;
}

void VornPluginStateHandler::setPresetName(const juce::String& name)
{
    const juce::ScopedLock lock(presetNameLock);
    presetNameText = name;

    // On any other thread only the text is stored now. Several quick calls then collapse into one
    // update, which copies whatever text is newest at that moment.
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr ||
        juce::MessageManager::existsAndIsCurrentThread())
        presetName = name;
    else
        presetNameUpdater.triggerAsyncUpdate();
}

juce::String VornPluginStateHandler::getPresetName() const
{
    const juce::ScopedLock lock(presetNameLock);
    return presetNameText;
}

void VornPluginStateHandler::PresetNameUpdater::handleAsyncUpdate()
{
    // This goes through getPresetName and so takes the lock; it copies the latest text, not
    // necessarily the text that triggered the update.
    handler.presetName = handler.getPresetName();
}
