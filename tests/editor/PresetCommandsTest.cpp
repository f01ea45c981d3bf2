// The plug-in menu's commands and preset loading, driven through the editor with every window
// and program replaced by a recorder.

#include "PresetTestHelpers.h"

#include "core/ParamDefinitionTable.h"
#include "editor/PresetFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace editortest;
using namespace presettest;

namespace
{
// The number of parameters read and written by index; allValues and setAllValues cover exactly
// these.
constexpr int numParameters = 68;
// Initialise All resets indexes 0 through this one to their defaults and leaves the higher ones as
// they were, which the Initialise test checks parameter by parameter.
constexpr int lastInitialisedIndex = 57; // porta_time

// What one file or folder dialog was asked to show; folder requests leave the pattern empty.
struct ChooserRequest
{
    juce::String title;
    juce::File startFolder;
    juce::String pattern;
};

// Replaces every menu, dialog, folder opener and link opener of the editor with a recorder, so
// commands run without any window. Each recorder stores what it was asked and, where the real
// dialog would answer later, keeps the callback in a pending member; a test then calls that
// callback to play the user's answer at the moment it chooses.
class PresetCommandsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        auto& window = openEditor();
        // Points the processor at the scratch folder, so presets are written and scanned there and
        // the test starts with it empty.
        processor->presetLocation = presets.path();

        window.showMenu =
            [this](juce::PopupMenu menu, const juce::PopupMenu::Options&, std::function<void(int)> onResult)
        {
            // The menu is stored as text by describe, and its callback replaces any earlier one,
            // so only the last menu shown can be answered.
            shownMenus.add(describe(menu));
            pendingMenu = std::move(onResult);
        };
        window.chooseFileToSave = [this](const juce::String& title, const juce::File& start,
                                         const juce::String& pattern,
                                         std::function<void(const juce::File&)> onChosen)
        {
            saveRequests.push_back({title, start, pattern});
            pendingFile = std::move(onChosen);
        };
        window.chooseFolder = [this](const juce::String& title, const juce::File& start,
                                     std::function<void(const juce::File&)> onChosen)
        {
            folderRequests.push_back({title, start, {}});
            pendingFolder = std::move(onChosen);
        };
        // Opening a folder, showing a message and opening an address expect no answer, so they are
        // only recorded.
        window.openFolder = [this](const juce::File& folder) { openedFolders.add(folder.getFullPathName()); };
        window.askOkCancel = [this](const juce::String& title, const juce::String& message,
                                    const juce::String& ok, std::function<void(bool)> onAnswer)
        {
            questions.add(title + " | " + message + " | " + ok);
            pendingAnswer = std::move(onAnswer);
        };
        window.showMessage = [this](const juce::String& message) { messages.add(message); };
        window.openWebAddress = [this](const juce::URL& address) { addresses.add(address.toString(false)); };
    }

    // Runs a menu command as if it had been picked, without showing the menu.
    void command(PluginMenuCommand id) { editor->handlePluginMenuCommand(static_cast<int>(id)); }

    // Save as, with the file the user picks in the dialog.
    void saveAs(const juce::File& chosen)
    {
        // Cleared first so the assertion proves this command asked for a file. The callback is
        // moved out and the member cleared before it runs, so a dialog opened from inside it can
        // store its own callback without destroying the one still running.
        pendingFile = nullptr;
        command(PluginMenuCommand::cmdSaveAs);
        ASSERT_TRUE(pendingFile != nullptr);
        auto choose = std::move(pendingFile);
        pendingFile = nullptr;
        choose(chosen);
    }

    void answer(bool ok)
    {
        // The reply is taken out before it runs, so pendingAnswer stays empty afterwards unless
        // the reply asks a new question.
        ASSERT_TRUE(pendingAnswer != nullptr);
        auto reply = std::move(pendingAnswer);
        pendingAnswer = nullptr;
        reply(ok);
    }

    std::vector<float> allValues() const
    {
        std::vector<float> values;
        for (int i = 0; i < numParameters; ++i)
            values.push_back(processor->getParameterByIndex(i));
        return values;
    }

    // Every parameter at a value of its own; offset makes another set.
    void setAllValues(float offset)
    {
        for (int i = 0; i < numParameters; ++i)
            processor->setParameterByIndex(i, std::fmod(0.137f * static_cast<float>(i) + offset, 1.0f));
    }

    juce::String presetName() const { return processor->presetName.toString(); }

    // What the editor keeps of the presets saved: the preset name, the current preset path and
    // the last save folder.
    juce::String remembered() const
    {
        return presetName() + " | " + processor->currentPresetPath + " | " + processor->lastSaveDirectory;
    }

    // Every file below a folder, hidden ones included, relative to it and sorted.
    static juce::String everyFileIn(const juce::File& folder)
    {
        juce::StringArray paths;
        // The recursive search with "*" lists dot files as well, so a left-over temporary file
        // shows up.
        for (const auto& file : folder.findChildFiles(juce::File::findFiles, true, "*"))
            paths.add(file.getRelativePathFrom(folder));
        // Sorted case-sensitively, so the string compares the same whatever order the file system
        // lists in.
        paths.sort(false);
        return paths.joinIntoString(" ");
    }

    bool nothingWasOpened() const
    {
        // True only when no recorder caught anything; the pending callbacks are not looked at.
        return shownMenus.isEmpty() && saveRequests.empty() && folderRequests.empty() &&
               openedFolders.isEmpty() && questions.isEmpty() && messages.isEmpty() && addresses.isEmpty();
    }

    // The scratch folder whose root holds every preset the test writes.
    ScratchFolder presets;

    juce::StringArray shownMenus;
    std::function<void(int)> pendingMenu;
    std::vector<ChooserRequest> saveRequests;
    std::function<void(const juce::File&)> pendingFile;
    std::vector<ChooserRequest> folderRequests;
    std::function<void(const juce::File&)> pendingFolder;
    juce::StringArray openedFolders;
    juce::StringArray questions;
    std::function<void(bool)> pendingAnswer;
    juce::StringArray messages;
    juce::StringArray addresses;
};

TEST_F(PresetCommandsTest, PluginMenuListsEveryCommandInOrderAndRunsTheChosenOne)
{
    auto* button = findById<juce::Button>(*editor, "plugin_menu");
    ASSERT_NE(button, nullptr);
    // The button is held down as a click would leave it; once a command is chosen the editor
    // returns it to normal, as the last check shows.
    button->setState(juce::Button::buttonDown);
    editor->buttonClicked(button);
    ASSERT_EQ(shownMenus.size(), 1);
    // describe lists each item as its text and id, with a dash for each separator.
    EXPECT_EQ(shownMenus[0], "Save=100000001 Save as...=100000002 - Initialize All Param Values=100000003 - "
                             "Set Preset Folder Location=100000006 Open Preset Folder=100000007 - "
                             "Reset Window Size=100000014 - Visit Vornwerk=100000008 Bug Report=100000010 - "
                             "About=100000013");
    ASSERT_TRUE(pendingMenu != nullptr);
    // Answering the menu with the Initialise id runs that command exactly as a pick would.
    pendingMenu(static_cast<int>(PluginMenuCommand::cmdInitializeAll));
    EXPECT_EQ(presetName(), "init*");
    EXPECT_EQ(button->getState(), juce::Button::buttonNormal);
}

TEST_F(PresetCommandsTest, SaveAsWritesTheFileNamesGivenAndRemembersTheFolder)
{
    struct Case
    {
        const char* chosen;
        const char* written;
        const char* name;
    };
    // Only a name ending in .vornpreset, in any case, is kept as given; any other gets the
    // extension added. The preset name is the file name without that extension, and folders in the
    // chosen path that do not exist yet are created.
    const Case cases[] = {
        {"bass", "bass.vornpreset", "bass"},
        {"bass.txt", "bass.txt.vornpreset", "bass.txt"},
        {"BASS.VORNPRESET", "BASS.VORNPRESET", "BASS"},
        {"Leads/New/lead.VornPreset", "Leads/New/lead.VornPreset", "lead"},
    };
    // The first dialog starts in the preset folder; each later one starts in the folder of the
    // last file written.
    juce::File expectedStart = presets.root;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        saveAs(presets.root.getChildFile(c.chosen));
        ASSERT_FALSE(saveRequests.empty());
        EXPECT_EQ(saveRequests.back().title, "save preset as...");
        EXPECT_EQ(saveRequests.back().pattern, "*.vornpreset");
        EXPECT_EQ(saveRequests.back().startFolder, expectedStart);

        const auto written = presets.root.getChildFile(c.written);
        EXPECT_TRUE(written.existsAsFile());
        EXPECT_EQ(presetName(), c.name);
        EXPECT_EQ(processor->currentPresetPath, written.getFullPathName());
        EXPECT_EQ(processor->lastSaveDirectory, written.getParentDirectory().getFullPathName());
        expectedStart = written.getParentDirectory();

        // The state element as an XML document with its declaration.
        const auto text = written.loadFileAsString();
        EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;
        const auto xml = juce::XmlDocument::parse(text);
        ASSERT_NE(xml, nullptr);
        // The file must hold the processor's current state, compared as XML with attribute order
        // taken into account.
        EXPECT_TRUE(xml->isEquivalentTo(std::make_unique<juce::XmlElement>(processor->createStateXml()).get(),
                                        false));
        EXPECT_EQ(xml->getStringAttribute("presetName"), c.name);
    }
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(PresetCommandsTest, SaveAsAsksBeforeReplacingTheFileTheExtensionLeadsTo)
{
    const auto bass = presets.write("bass.vornpreset", "old");
    const auto bassText = presets.write("bass.txt.vornpreset", "old");

    // "bass" leads to bass.vornpreset, which exists: nothing happens before the answer, and a
    // cancel changes nothing.
    saveAs(presets.root.getChildFile("bass"));
    // Questions are recorded as title | message | button, so the path sits in the text and
    // Overwrite is the confirming button's text.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(bass.getFullPathName())) << questions[0];
    EXPECT_TRUE(questions[0].endsWith("| Overwrite")) << questions[0];
    EXPECT_EQ(bass.loadFileAsString(), "old");
    answer(false);
    EXPECT_EQ(bass.loadFileAsString(), "old");
    // After a cancel, name, path and save folder keep their fresh values: Preset and two empty
    // strings.
    EXPECT_EQ(presetName(), "Preset");
    EXPECT_TRUE(processor->currentPresetPath.isEmpty());
    EXPECT_TRUE(processor->lastSaveDirectory.isEmpty());

    saveAs(presets.root.getChildFile("bass"));
    answer(true);
    EXPECT_TRUE(bass.loadFileAsString().contains("<TARVIK"));
    EXPECT_EQ(presetName(), "bass");
    EXPECT_EQ(processor->currentPresetPath, bass.getFullPathName());

    saveAs(presets.root.getChildFile("bass.txt"));
    // bass.txt leads to bass.txt.vornpreset, which exists too, so a third question is asked.
    EXPECT_EQ(questions.size(), 3);
    answer(true);
    EXPECT_TRUE(bassText.loadFileAsString().contains("<TARVIK"));

    // A name with the extension was checked by the dialog itself; a new file needs no question.
    presets.write("bass.vornpreset", "old");
    // Choosing an existing file with its extension asks nothing, and a new name asks nothing
    // either, so the count stays at 3.
    saveAs(bass);
    saveAs(presets.root.getChildFile("fresh"));
    EXPECT_EQ(questions.size(), 3);
    EXPECT_TRUE(bass.loadFileAsString().contains("<TARVIK"));
    EXPECT_TRUE(presets.root.getChildFile("fresh.vornpreset").existsAsFile());

    // The editor closes while the question is open: the answer writes nothing.
    presets.write("bass.vornpreset", "old");
    saveAs(presets.root.getChildFile("bass"));
    auto late = std::move(pendingAnswer);
    closeEditor();
    late(true);
    EXPECT_EQ(bass.loadFileAsString(), "old");
}

TEST_F(PresetCommandsTest, CancelledSaveAsChangesNothingAndSaveWithoutAFileAsksForOne)
{
    // An empty File stands for a cancelled dialog: nothing is written and name, path and folder
    // keep their fresh values.
    saveAs(juce::File());
    EXPECT_EQ(presetName(), "Preset");
    EXPECT_TRUE(processor->currentPresetPath.isEmpty());
    EXPECT_TRUE(processor->lastSaveDirectory.isEmpty());
    EXPECT_EQ(presets.root.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);

    // With no current file, Save opens the same save dialog as Save as, the second request so far.
    command(PluginMenuCommand::cmdSave);
    EXPECT_EQ(saveRequests.size(), 2u);
    ASSERT_TRUE(pendingFile != nullptr);
    pendingFile(presets.root.getChildFile("first"));
    EXPECT_TRUE(presets.root.getChildFile("first.vornpreset").existsAsFile());
    EXPECT_EQ(presetName(), "first");
}

TEST_F(PresetCommandsTest, InitialiseResetsTheSoundAndSaveThenOverwritesTheLastFile)
{
    setAllValues(0.05f);
    saveAs(presets.root.getChildFile("Leads/lead"));
    const auto lead = presets.root.getChildFile("Leads/lead.vornpreset");
    const auto before = allValues();
    processor->setPresetName("edited");

    // Initialise renames the sound but keeps the current path, so the Save that follows overwrites
    // lead.vornpreset instead of asking for a file.
    command(PluginMenuCommand::cmdInitializeAll);
    EXPECT_EQ(presetName(), "init*");
    EXPECT_EQ(processor->currentPresetPath, lead.getFullPathName());
    for (int i = 0; i < numParameters; ++i)
    {
        // Indexes up to lastInitialisedIndex return to their defaults; the later ones keep the
        // values set before.
        const float expected =
            i <= lastInitialisedIndex ? processor->getDefaultByIndex(i) : before[size_t(i)];
        EXPECT_EQ(processor->getParameterByIndex(i), expected) << processor->paramIds[i];
    }

    command(PluginMenuCommand::cmdSave);
    // Save names the sound after its file again, replacing init*.
    EXPECT_EQ(presetName(), "lead");
    const auto xml = juce::XmlDocument::parse(lead);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getStringAttribute("presetName"), "lead");
    // The file holds the initialised values; lfo_rate shows a float near 0.3 written out to twenty
    // significant digits.
    EXPECT_EQ(xml->getStringAttribute("vco1_coarse"), "0.5");
    EXPECT_EQ(xml->getStringAttribute("lfo_rate"), "0.30000001192092895508");
    EXPECT_EQ(processor->currentPresetPath, lead.getFullPathName());
    EXPECT_EQ(processor->lastSaveDirectory, lead.getParentDirectory().getFullPathName());
}

TEST_F(PresetCommandsTest, FailedSaveLeavesTheOldPresetWhole)
{
    saveAs(presets.root.getChildFile("keep"));
    const auto keep = presets.root.getChildFile("keep.vornpreset");
    const auto original = keep.loadFileAsString();
    ASSERT_GT(original.length(), 1000);
    setAllValues(0.5f);
    processor->setPresetName("edited");
    const auto before = remembered();

    // Files may grow to 512 bytes only: the write stops short, as on a full disk.
    rlimit previous{};
    // The current limit is saved so it can be put back; SIGXFSZ is ignored because by default a
    // write past the limit ends the whole process, while ignored it makes the write fail with an
    // error.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, so it can be raised back to its old value afterwards.
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    command(PluginMenuCommand::cmdSave);
    // Limit and handler are restored right after the command, before any check, so a failed
    // expectation cannot leave the process limited.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    // The old file, over 1000 bytes and so longer than the limit allows, keeps its contents byte
    // for byte.
    EXPECT_EQ(keep.loadFileAsString(), original);
    // No temporary file is left behind, hidden or not.
    EXPECT_EQ(presets.root.getNumberOfChildFiles(juce::File::findFiles), 1);
    // The user is told, and nothing names the sound as if it had been saved.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The preset was not saved.")) << messages[0];
    EXPECT_TRUE(messages[0].contains(keep.getFullPathName())) << messages[0];
    EXPECT_EQ(remembered(), before);

    // With the limit gone, the same Save succeeds and adds no message.
    command(PluginMenuCommand::cmdSave);
    EXPECT_NE(keep.loadFileAsString(), original);
    EXPECT_EQ(presetName(), "keep");
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(PresetCommandsTest, FailedSaveAsSaysWhyAndChangesNeitherNameNorPathNorFolder)
{
    struct Case
    {
        const char* what;
        juce::String chosen; // relative to the preset folder
        juce::String target; // the file the save tries to write
        int reason;          // the system's error
    };
    // 245 letters plus the 11 of .vornpreset make 256 bytes, one more than 255.
    const juce::String tooLong = juce::String::repeatedString("n", 245);
    const Case cases[] = {
        {"a name one byte longer than the file system takes", tooLong, tooLong + ".vornpreset", ENAMETOOLONG},
        {"a folder where the file would be", "Taken.vornpreset", "Taken.vornpreset", EISDIR},
        {"a file where its folder would be", "Plain/p", "Plain/p.vornpreset", ENOTDIR},
    };
    // A folder named like the preset file and a plain file named like a folder set up the EISDIR
    // and ENOTDIR cases.
    presets.folder("Taken.vornpreset");
    presets.write("Plain", "not a folder");
    // A good save into Leads followed by Initialise gives the state that every failing case must
    // leave as it is.
    saveAs(presets.root.getChildFile("Leads/first"));
    command(PluginMenuCommand::cmdInitializeAll);
    const auto before = remembered();
    const auto filesBefore = everyFileIn(presets.root);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        messages.clear();
        saveAs(presets.root.getChildFile(c.chosen));
        EXPECT_TRUE(questions.isEmpty());
        ASSERT_EQ(messages.size(), 1);
        // The message names the target with the extension added, then the system's text for the
        // error number.
        EXPECT_EQ(messages[0], "The preset was not saved.\n\n" +
                                   presets.root.getChildFile(c.target).getFullPathName() +
                                   " could not be written: " + juce::String(std::strerror(c.reason)));
        EXPECT_EQ(remembered(), before);
        // Nothing was left behind, and the next Save as starts where the last good one ended.
        EXPECT_EQ(everyFileIn(presets.root), filesBefore);
        // Leads, the folder of the last good save, stays the start of the next dialog.
        EXPECT_EQ(saveRequests.back().startFolder.getFullPathName(),
                  presets.root.getChildFile("Leads").getFullPathName());
    }
}

TEST_F(PresetCommandsTest, SaveAsTakesEveryNameTheFileSystemTakes)
{
    // Each name makes a file name of 255 bytes, the most the file system takes, in characters of
    // one to four bytes.
    const juce::String names[] = {
        juce::String::repeatedString("a", 244),
        juce::String::repeatedString(juce::CharPointer_UTF8("\xc3\xa4"), 122),
        juce::String::repeatedString(juce::CharPointer_UTF8("\xe2\x82\xac"), 81) + "x",
        juce::String::repeatedString(juce::CharPointer_UTF8("\xf0\x9f\x8e\xb9"), 61),
    };
    for (const auto& name : names)
    {
        SCOPED_TRACE(name);
        const auto file = presets.root.getChildFile(name + ".vornpreset");
        ASSERT_EQ(file.getFileName().getNumBytesAsUTF8(), 255u);

        // The temporary file beside it stays within the limit too, hidden and no preset.
        const auto temporary = PresetFile::temporaryFileFor(file);
        EXPECT_LE(temporary.getFileName().getNumBytesAsUTF8(), 255u) << temporary.getFileName();
        EXPECT_TRUE(temporary.getFileName().startsWith(".")) << temporary.getFileName();
        EXPECT_TRUE(temporary.getFileName().endsWith(".tmp")) << temporary.getFileName();
        EXPECT_EQ(temporary.getParentDirectory(), presets.root);

        saveAs(presets.root.getChildFile(name));
        EXPECT_TRUE(messages.isEmpty()) << messages.joinIntoString("\n");
        ASSERT_TRUE(file.existsAsFile());
        EXPECT_EQ(presetName(), name);
        EXPECT_EQ(processor->currentPresetPath, file.getFullPathName());
        const auto xml = juce::XmlDocument::parse(file);
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(xml->getStringAttribute("presetName"), name);

        // Save writes it again, through a temporary file of the same kind.
        setAllValues(0.3f);
        command(PluginMenuCommand::cmdSave);
        EXPECT_TRUE(messages.isEmpty()) << messages.joinIntoString("\n");
        EXPECT_TRUE(juce::XmlDocument::parse(file)->isEquivalentTo(
            std::make_unique<juce::XmlElement>(processor->createStateXml()).get(), false));
        // Deleting the preset must leave the folder empty, which shows that neither write left a
        // temporary file.
        EXPECT_TRUE(file.deleteFile());
        EXPECT_EQ(everyFileIn(presets.root), "");
    }
}

TEST_F(PresetCommandsTest, SavedPresetLoadsBackEveryValueAndTheControlsFollow)
{
    setAllValues(0.01f);
    const auto saved = allValues();
    saveAs(presets.root.getChildFile("trip"));

    // Something else, then the preset again from the preset menu.
    setAllValues(0.43f);
    processor->setPresetName("other");
    ASSERT_NE(allValues(), saved);
    flushMessages();
    // The controls as they stand before loading, taken after the message queue has delivered the
    // parameter changes.
    const auto changedControls = controlSnapshot(*editor);

    auto* button = findById<juce::Button>(*editor, "preset_select");
    ASSERT_NE(button, nullptr);
    editor->buttonClicked(button);
    ASSERT_EQ(shownMenus.size(), 1);
    // The menu lists the one preset in the folder, with id 1.
    EXPECT_EQ(shownMenus[0], "trip=1");
    pendingMenu(1);

    EXPECT_EQ(allValues(), saved);
    EXPECT_EQ(presetName(), "trip");
    EXPECT_EQ(processor->currentPresetPath, presets.root.getChildFile("trip.vornpreset").getFullPathName());

    flushMessages();
    const auto loadedControls = controlSnapshot(*editor);
    // A new editor reads its state straight from the processor, so matching it shows the old
    // editor's controls followed the load.
    EXPECT_NE(loadedControls, changedControls);
    // What a new editor shows for the loaded sound.
    closeEditor();
    openEditor();
    EXPECT_EQ(loadedControls, controlSnapshot(*editor));
}

TEST_F(PresetCommandsTest, LoadingAMissingOrUnreadableFileKeepsTheSound)
{
    setAllValues(0.2f);
    saveAs(presets.root.getChildFile("gone"));
    presets.write("broken.vornpreset", "not a preset <");
    presets.write("other.vornpreset", "<OTHER presetName=\"x\" vco1_coarse=\"0\"/>");
    // Rescans so presetFiles holds the three files sorted by name; menu id n stands for
    // presetFiles[n - 1].
    editor->buildPresetMenu(presets.path());
    ASSERT_EQ(relativePaths(editor->presetFiles, presets.root),
              "broken.vornpreset gone.vornpreset other.vornpreset");
    setAllValues(0.6f);
    processor->setPresetName("mine");
    const auto values = allValues();

    // A file that does not parse, or holds another element, still becomes the current file.
    for (int id : {1, 3})
    {
        editor->loadPresetById(id);
        EXPECT_EQ(allValues(), values) << id;
        EXPECT_EQ(presetName(), "mine") << id;
        EXPECT_EQ(processor->currentPresetPath, editor->presetFiles[id - 1].getFullPathName()) << id;
    }

    // A file deleted since the scan: the current path is emptied, so the arrows rest.
    presets.root.getChildFile("gone.vornpreset").deleteFile();
    editor->loadPresetById(2);
    EXPECT_EQ(allValues(), values);
    EXPECT_EQ(presetName(), "mine");
    EXPECT_TRUE(processor->currentPresetPath.isEmpty());

    // Ids outside the list do nothing.
    processor->setCurrentPresetPath("/kept");
    // 0 and the negative id lie below the list, 4 and beyond lie past its three files.
    for (int id : {0, -1, 4, 99999999})
        editor->loadPresetById(id);
    EXPECT_EQ(processor->currentPresetPath, "/kept");
    EXPECT_EQ(allValues(), values);
}

TEST_F(PresetCommandsTest, ArrowsLoadTheNeighbouringPresets)
{
    for (const char* name : {"a", "b", "c"})
    {
        // Parameter 0 gets 0.1, 0.2 or 0.3, so each loaded file can be told apart by it.
        processor->setParameterByIndex(0, name[0] == 'a' ? 0.1f : name[0] == 'b' ? 0.2f : 0.3f);
        saveAs(presets.root.getChildFile(name));
    }
    auto* right = findById<juce::Button>(*editor, "preset_arrow_right");
    auto* left = findById<juce::Button>(*editor, "preset_arrow_left");
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);

    // The current file is c, the last one saved: right wraps round to the first, a, and left from
    // a wraps to the last, c.
    editor->buttonClicked(right);
    EXPECT_EQ(presetName(), "a");
    EXPECT_EQ(processor->getParameterByIndex(0), 0.1f);
    editor->buttonClicked(left);
    EXPECT_EQ(presetName(), "c");
    editor->buttonClicked(left);
    EXPECT_EQ(presetName(), "b");
    EXPECT_EQ(processor->getParameterByIndex(0), 0.2f);
    // The arrows load directly and never show the preset menu.
    EXPECT_TRUE(shownMenus.isEmpty());
}

TEST_F(PresetCommandsTest, UnusedIdsDoNothing)
{
    saveAs(presets.root.getChildFile("p"));
    saveRequests.clear();
    const auto values = allValues();
    const auto path = processor->currentPresetPath;
    // The size is changed first, so a command that resets the window size would show in the width.
    editor->setSize(900, 700);
    // Ids that the plug-in menu shown above does not list.
    for (int id : {100000004, 100000005, 100000011, 100000012, 100000015})
        editor->handlePluginMenuCommand(id);
    flushMessages();
    EXPECT_TRUE(nothingWasOpened());
    EXPECT_EQ(allValues(), values);
    EXPECT_EQ(presetName(), "p");
    EXPECT_EQ(processor->currentPresetPath, path);
    EXPECT_EQ(editor->getWidth(), 900);
}

TEST_F(PresetCommandsTest, PresetFolderIsChosenInTheFolderDialog)
{
    command(PluginMenuCommand::cmdSetPresetFolder);
    ASSERT_EQ(folderRequests.size(), 1u);
    EXPECT_EQ(folderRequests[0].title, "Select Preset Folder of Tarvik");
    // The dialog starts in the parent of the current preset folder.
    EXPECT_EQ(folderRequests[0].startFolder, presets.root.getParentDirectory());

    // An empty File, a cancelled dialog, keeps the old location.
    pendingFolder(juce::File());
    EXPECT_EQ(processor->getPresetLocation(), presets.path());

    const auto chosen = presets.folder("Mine");
    command(PluginMenuCommand::cmdSetPresetFolder);
    pendingFolder(chosen);
    EXPECT_EQ(processor->getPresetLocation(), chosen.getFullPathName());
    // The chosen location is also written to the settings file as presetLocation.
    const auto settings = juce::XmlDocument::parse(VornPluginStateHandler::getSettingsFile());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getStringAttribute("presetLocation"), chosen.getFullPathName());
}

TEST_F(PresetCommandsTest, OpenPresetFolderOpensOnlyAnExistingFolder)
{
    command(PluginMenuCommand::cmdOpenPresetFolder);
    ASSERT_EQ(openedFolders.size(), 1);
    EXPECT_EQ(openedFolders[0], presets.path());

    // A file would be opened or run by the system; the others name nothing.
    const auto file = presets.write("run-me.sh", "#!/bin/sh\n");
    for (const auto& location :
         {file.getFullPathName(), presets.root.getChildFile("missing").getFullPathName(), juce::String(),
          juce::String("relative/folder")})
    {
        processor->presetLocation = location;
        command(PluginMenuCommand::cmdOpenPresetFolder);
    }
    // A file, a missing path, an empty string and a relative path each open nothing, so the count
    // stays at 1.
    EXPECT_EQ(openedFolders.size(), 1);
}

TEST_F(PresetCommandsTest, LinkCommandsOpenTheirAddressesThroughTheMessageQueue)
{
    command(PluginMenuCommand::cmdVisitWebSite);
    command(PluginMenuCommand::cmdOpenManual);
    command(PluginMenuCommand::cmdBugReport);
    // The addresses are posted to the message queue, so nothing is opened until it is flushed;
    // they then arrive in command order.
    EXPECT_TRUE(addresses.isEmpty());
    flushMessages();
    EXPECT_EQ(addresses.joinIntoString(" "),
              "https://vornwerk.example/tarvik https://vornwerk.example/tarvik/manual "
              "https://vornwerk.example/contact");
}

TEST_F(PresetCommandsTest, AboutBoxShowsItsFourLines)
{
    command(PluginMenuCommand::cmdAbout);
    ASSERT_EQ(messages.size(), 1);
    juce::StringArray lines;
    // Split on newlines only, with no quote characters, so the blank second line survives as a
    // single space.
    lines.addTokens(messages[0], "\n", "");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].contains("Tarvik") && lines[0].contains("Vornwerk")) << lines[0];
    EXPECT_EQ(lines[1], " ");
    EXPECT_EQ(lines[2], "VST is s trademark of Steinberg Media Technologies GmbH");
    EXPECT_EQ(lines[3], "Audio Units is a trademark of Apple Inc");
}
} // namespace
