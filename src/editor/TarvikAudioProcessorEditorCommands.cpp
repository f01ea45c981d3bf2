// The editor's menu commands: saving, loading and initialising presets, the preset folder, the
// web links and the about box, and the system's windows and programs they open.

#include "editor/TarvikAudioProcessorEditor.h"

#include "core/StateXml.h"
#include "editor/PresetFile.h"

#if JUCE_LINUX || JUCE_BSD
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace
{
const char* const saveChooserTitle = "save preset as...";
const char* const presetFilePattern = "*.vornpreset";
const char* const folderChooserTitle = "Select Preset Folder of Tarvik";
const char* const initialisedPresetName = "init*";

// Shows a folder in the system's file browser. On Linux the path reaches xdg-open as an argument
// of its own (a shell's positional parameter, never part of the command text), so no character
// in a folder's name is ever run as a command; the shell puts xdg-open in the background and ends
// at once, and is reaped here.
void showFolderInFileBrowser(const juce::File& folder)
{
#if JUCE_LINUX || JUCE_BSD
    const auto path = folder.getFullPathName();
    const char* const arguments[] = {"/bin/sh",        "-c",   "xdg-open \"$1\" >/dev/null 2>&1 &", "sh",
                                     path.toRawUTF8(), nullptr};
    pid_t shell = 0;
    if (posix_spawn(&shell, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        return;
    while (waitpid(shell, nullptr, 0) == -1 && errno == EINTR)
    {
    }
#else
    folder.startAsProcess();
#endif
}

// What the user is told when a preset could not be written: the file, and why (a failed Result
// always carries a reason).
juce::String presetNotSavedMessage(const juce::File& file, const juce::String& reason)
{
    return juce::translate("The preset was not saved.") + "\n\n" +
           juce::translate("FLNM could not be written").replace("FLNM", file.getFullPathName()) + ": " + reason;
}
} // namespace

juce::String TarvikAudioProcessorEditor::getAboutText()
{
    // The trademark line is the product's own text, as it has always read.
    return juce::StringArray{"Tarvik by Vornwerk", " ",
                             "VST is s trademark of Steinberg Media Technologies GmbH",
                             "Audio Units is a trademark of Apple Inc"}
        .joinIntoString("\n");
}

void TarvikAudioProcessorEditor::installSystemFunctions()
{
    showMenu = [](juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                  std::function<void(int)> onResult) { menu.showMenuAsync(options, std::move(onResult)); };

    chooseFileToSave = [this](const juce::String& title, const juce::File& startFolder,
                              const juce::String& pattern, std::function<void(const juce::File&)> onChosen)
    {
        fileChooser = std::make_unique<juce::FileChooser>(title, startFolder, pattern);
        fileChooser->launchAsync(
            juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                juce::FileBrowserComponent::warnAboutOverwriting,
            [onChosen](const juce::FileChooser& chooser) { onChosen(chooser.getResult()); });
    };

    chooseFolder = [this](const juce::String& title, const juce::File& startFolder,
                          std::function<void(const juce::File&)> onChosen)
    {
        fileChooser = std::make_unique<juce::FileChooser>(title, startFolder, juce::String());
        fileChooser->launchAsync(
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
            [onChosen](const juce::FileChooser& chooser) { onChosen(chooser.getResult()); });
    };

    openFolder = showFolderInFileBrowser;

    askOkCancel = [this](const juce::String& title, const juce::String& message,
                         const juce::String& okButtonText, std::function<void(bool)> onAnswer)
    {
        juce::AlertWindow::showOkCancelBox(
            juce::MessageBoxIconType::WarningIcon, title, message, okButtonText, juce::translate("Cancel"),
            this, juce::ModalCallbackFunction::create([onAnswer](int button) { onAnswer(button != 0); }));
    };

    showMessage = [this](const juce::String& message)
    {
        juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::NoIcon, juce::String(), message,
                                               "OK", this, nullptr);
    };
}

void TarvikAudioProcessorEditor::dismissOpenMenus()
{
    // An open menu is modal and drawn by one of this editor's look-and-feels (a submenu by its
    // parent's). The framework can only close every open menu at once, as a combo box does.
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
    {
        auto* window = modal.getModalComponent(i);
        if (window == nullptr)
            continue;
        auto* windowLook = &window->getLookAndFeel();
        if (windowLook == &menuLookAndFeel || windowLook == &defaultLookAndFeel)
        {
            juce::PopupMenu::dismissAllActiveMenus();
            return;
        }
    }
}

void TarvikAudioProcessorEditor::handlePluginMenuCommand(int id)
{
    switch (static_cast<PluginMenuCommand>(id))
    {
    case PluginMenuCommand::cmdSave:
        savePreset();
        break;
    case PluginMenuCommand::cmdSaveAs:
        savePresetAs();
        break;
    case PluginMenuCommand::cmdInitializeAll:
        initialiseAll();
        break;
    case PluginMenuCommand::cmdSetPresetFolder:
        choosePresetFolder();
        break;
    case PluginMenuCommand::cmdOpenPresetFolder:
        openPresetFolder();
        break;
    case PluginMenuCommand::cmdResetWindowSize:
        resetWindowSize();
        break;
    case PluginMenuCommand::cmdVisitWebSite:
        webSiteLink.triggerClick();
        break;
    case PluginMenuCommand::cmdOpenManual:
        manualLink.triggerClick();
        break;
    case PluginMenuCommand::cmdBugReport:
        contactLink.triggerClick();
        break;
    case PluginMenuCommand::cmdAbout:
        showMessage(getAboutText());
        break;
    default:
        // 100000004 and 100000005 belong to no command and do nothing; neither does any other
        // id outside the preset list.
        if (id < static_cast<int>(PluginMenuCommand::cmdSave))
            loadPresetById(id);
        break;
    }
}

void TarvikAudioProcessorEditor::savePreset()
{
    const auto path = processor.currentPresetPath;
    if (path.isEmpty())
    {
        savePresetAs();
        return;
    }
    if (!juce::File::isAbsolutePath(path))
        return;

    writePreset(juce::File(path));
}

void TarvikAudioProcessorEditor::savePresetAs()
{
    const auto& lastFolder = processor.lastSaveDirectory;
    const auto startText = lastFolder.isNotEmpty() ? lastFolder : processor.getPresetLocation();
    const auto startFolder = juce::File::isAbsolutePath(startText) ? juce::File(startText) : juce::File();

    juce::Component::SafePointer<TarvikAudioProcessorEditor> editor(this);
    chooseFileToSave(saveChooserTitle, startFolder, presetFilePattern,
                     [editor](const juce::File& chosen)
                     {
                         if (editor != nullptr)
                             editor->presetFileChosen(chosen);
                     });
}

void TarvikAudioProcessorEditor::presetFileChosen(const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    const auto target = PresetFile::forChosenFile(chosen);

    // The dialog's own warning was about the name typed, not about the one with the extension.
    if (target.extensionAppended && target.file.exists())
    {
        juce::Component::SafePointer<TarvikAudioProcessorEditor> editor(this);
        const auto file = target.file;
        askOkCancel(
            juce::translate("File already exists"),
            juce::translate("There's already a file called: FLNM").replace("FLNM", file.getFullPathName()) +
                "\n\n" + juce::translate("Are you sure you want to overwrite it?"),
            juce::translate("Overwrite"),
            [editor, file](bool replace)
            {
                if (replace && editor != nullptr)
                    editor->saveAsTo(file);
            });
        return;
    }

    saveAsTo(target.file);
}

void TarvikAudioProcessorEditor::saveAsTo(const juce::File& file)
{
    if (!writePreset(file))
        return;
    processor.setCurrentPresetPath(file.getFullPathName());
    processor.lastSaveDirectory = file.getParentDirectory().getFullPathName();
}

bool TarvikAudioProcessorEditor::writePreset(const juce::File& file)
{
    const auto name = file.getFileNameWithoutExtension();
    auto state = processor.createStateXml();
    state.setAttribute(StateXml::presetNameAttribute, name);

    const auto written = PresetFile::write(state, file);
    if (written.failed())
    {
        showMessage(presetNotSavedMessage(file, written.getErrorMessage()));
        return false;
    }
    processor.setPresetName(name);
    return true;
}

void TarvikAudioProcessorEditor::loadPresetById(int id)
{
    if (id < 1 || id > presetFiles.size())
        return;

    const auto file = presetFiles[id - 1];
    const juce::String newPath = file.existsAsFile() ? file.getFullPathName() : juce::String();

    // A missing file, or one that does not parse, gives no element, which changes nothing.
    const auto state = StateXml::readFile(file);
    processor.applyStateXml(state.get());
    processor.setCurrentPresetPath(newPath);
}

void TarvikAudioProcessorEditor::initialiseAll()
{
    processor.resetAllToDefault();
    processor.setPresetName(initialisedPresetName);
}

void TarvikAudioProcessorEditor::choosePresetFolder()
{
    juce::Component::SafePointer<TarvikAudioProcessorEditor> editor(this);
    chooseFolder(folderChooserTitle, processor.getPresetFolderChooserStart(),
                 [editor](const juce::File& folder)
                 {
                     if (editor != nullptr)
                         editor->processor.presetFolderChosen(folder);
                 });
}

void TarvikAudioProcessorEditor::openPresetFolder()
{
    // Only a folder: a file would be opened, or run, by the system.
    const auto text = processor.getPresetLocation();
    if (text.isEmpty() || !juce::File::isAbsolutePath(text))
        return;
    const juce::File folder(text);
    if (folder.isDirectory())
        openFolder(folder);
}
