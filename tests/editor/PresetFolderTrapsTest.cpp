// Preset folders as a user's disk may hold them: links that lead back up or into each other, links
// beside the real folders they lead to, named pipes among the presets, files left behind by a save
// that was cut short. The scan ends and enters every folder once, a real folder keeps its own
// place whatever links lead to it, only regular files are listed, and the arrows load what the
// menu lists. Each scan runs first on a thread of its own with a deadline, so that a scan that does not
// end fails the test instead of stopping the test program; only then does the editor scan.

#include "PresetTestHelpers.h"

#include "editor/PresetFile.h"
#include "support/BoundedRun.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

using namespace editortest;
using namespace presettest;
using boundedrun::NamedPipe;

namespace
{
// The files, folders, links and pipes a case lays out: the preset folder and a folder elsewhere.
class Disk
{
public:
    juce::File in(const juce::String& relativePath) const { return presets.root.getChildFile(relativePath); }

    // A preset whose preset name is its own file name, so that a load shows which file it read.
    void preset(const juce::File& file) const
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE(
            file.replaceWithText("<TARVIK presetName=\"" + file.getFileNameWithoutExtension() + "\"/>"))
            << file.getFullPathName();
    }
    void preset(const juce::String& relativePath) const { preset(in(relativePath)); }

    void link(const juce::File& at, const juce::File& target) const
    {
        at.getParentDirectory().createDirectory();
        EXPECT_TRUE(target.createSymbolicLink(at, false)) << at.getFullPathName();
    }
    void link(const juce::String& relativePath, const juce::File& target) const
    {
        link(in(relativePath), target);
    }

    void pipe(const juce::String& relativePath)
    {
        in(relativePath).getParentDirectory().createDirectory();
        pipes.push_back(std::make_unique<NamedPipe>(in(relativePath)));
        EXPECT_TRUE(pipes.back()->wasMade()) << relativePath;
    }

    // What a save cut short by a crash leaves behind: every name the save creates in the target's
    // folder while it writes (a temporary file, say) is left there as a regular file holding a
    // preset, as if the save had ended before it could swap or remove it.
    void leftBySaveCutShort(const juce::String& relativePath) const
    {
        const auto target = in(relativePath);
        const auto folder = target.getParentDirectory();
        ASSERT_TRUE(folder.createDirectory());

        // Closed on every way out, a failed assertion's early return included.
        struct Watcher
        {
            ~Watcher()
            {
                if (descriptor >= 0)
                    ::close(descriptor);
            }
            const int descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        } watcher;
        ASSERT_GE(watcher.descriptor, 0);
        ASSERT_GE(::inotify_add_watch(watcher.descriptor, folder.getFullPathName().toRawUTF8(),
                                      IN_CREATE | IN_MOVED_TO),
                  0);
        juce::XmlElement state("TARVIK");
        state.setAttribute("presetName", target.getFileNameWithoutExtension());
        const auto saved = PresetFile::write(state, target);

        // The kernel queued every event before write() returned.
        juce::StringArray created;
        alignas(inotify_event) char events[4096];
        for (auto length = ::read(watcher.descriptor, events, sizeof(events)); length > 0;
             length = ::read(watcher.descriptor, events, sizeof(events)))
        {
            for (const char* at = events; at < events + length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    created.addIfNotAlreadyThere(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        ASSERT_TRUE(saved.wasOk()) << relativePath << ": " << saved.getErrorMessage();

        created.removeString(target.getFileName());
        // A save that wrote straight into the target could be cut short half-way through it.
        EXPECT_FALSE(created.isEmpty()) << relativePath << ": the save made no file of its own";
        for (const auto& name : created)
            preset(folder.getChildFile(name));
    }

    void releasePipeReaders() const
    {
        for (const auto& made : pipes)
            made->releaseReaders();
    }

    ScratchFolder presets;
    ScratchFolder elsewhere;
    std::vector<std::unique_ptr<NamedPipe>> pipes;
};

struct TrapCase
{
    const char* what;
    std::function<void(Disk&)> layOut;
    // the preset menu as describe() writes it
    const char* menu;
    // the listed files, relative to the preset folder
    const char* files;
    // the preset names loaded: the menu's first item, then the next arrow once per listed preset
    // (round to the first again), then the previous arrow once
    const char* loads;
};

const TrapCase trapCases[] = {
    {"a link to a link to its own folder",
     [](Disk& disk)
     {
         disk.preset("init.vornpreset");
         disk.preset("A/a.vornpreset");
         disk.link("A/t", disk.in("A"));
         disk.link("A/s", disk.in("A/t"));
     },
     "A{a=1} init=2", "A/a.vornpreset init.vornpreset", "a init a init"},
    {"two links to one link to their folder",
     [](Disk& disk)
     {
         disk.preset("init.vornpreset");
         disk.preset("A/a.vornpreset");
         disk.link("A/t", disk.in("A"));
         disk.link("A/s1", disk.in("A/t"));
         disk.link("A/s2", disk.in("A/t"));
     },
     "A{a=1} init=2", "A/a.vornpreset init.vornpreset", "a init a init"},
    {"a preset folder reached through a linked parent and through links to its real path",
     [](Disk& disk)
     {
         const auto bank = disk.elsewhere.root.getChildFile("Bank");
         const auto pads = bank.getChildFile("Pads");
         disk.preset(bank.getChildFile("bank.vornpreset"));
         disk.preset(pads.getChildFile("soft.vornpreset"));
         disk.preset(pads.getChildFile("warm.vornpreset"));
         disk.preset("init.vornpreset");
         disk.link("Bank", bank);
         disk.link("Pads", pads);
         disk.link(pads.getChildFile("again"), pads);
     },
     // Pads is reached first as the preset folder's own Pads, not as Bank/Pads.
     "Bank{bank=1} Pads{soft=2 warm=3} init=4",
     "Bank/bank.vornpreset Pads/soft.vornpreset Pads/warm.vornpreset init.vornpreset",
     "bank soft warm init bank init"},
    {"links back to the preset folder and folders that lead into each other",
     [](Disk& disk)
     {
         disk.preset("init.vornpreset");
         disk.preset("A/a.vornpreset");
         disk.preset("B/b.vornpreset");
         disk.link("self", disk.presets.root);
         disk.link("A/up", disk.presets.root);
         disk.link("A/toB", disk.in("B"));
         disk.link("B/toA", disk.in("A"));
     },
     "A{a=1} B{b=2} init=3", "A/a.vornpreset B/b.vornpreset init.vornpreset", "a b init a init"},
    {"a link that sorts before the real folder it leads to",
     [](Disk& disk)
     {
         disk.preset("init.vornpreset");
         disk.preset("Real/x.vornpreset");
         disk.link("Alias1", disk.in("Real"));
     },
     "Real{x=1} init=2", "Real/x.vornpreset init.vornpreset", "x init x init"},
    {"a link beside the real folders, shallower than the one it leads to",
     [](Disk& disk)
     {
         disk.preset("init.vornpreset");
         disk.preset("Factory/bass.vornpreset");
         disk.preset("Factory/Leads/lead.vornpreset");
         disk.preset("Factory/Leads/saw.vornpreset");
         disk.link("My Leads", disk.in("Factory/Leads"));
     },
     "Factory{bass=1} Leads{lead=2 saw=3} init=4",
     "Factory/bass.vornpreset Factory/Leads/lead.vornpreset Factory/Leads/saw.vornpreset init.vornpreset",
     "bass lead saw init bass init"},
    {"a link into a real folder from a folder elsewhere",
     [](Disk& disk)
     {
         const auto outside = disk.elsewhere.root.getChildFile("Outside");
         disk.preset(outside.getChildFile("o.vornpreset"));
         disk.link(outside.getChildFile("Back"), disk.in("Zeta/Deep"));
         disk.preset("Zeta/Deep/d.vornpreset");
         disk.link("Outside", outside);
     },
     // Outside is only reached through its link. Deep keeps its own route, Zeta/Deep: Outside/Back
     // is as deep, and routes without a link are walked first.
     "Outside{o=1} Zeta(off){} Deep{d=2}", "Outside/o.vornpreset Zeta/Deep/d.vornpreset", "o d o d"},
    {"two links to one bank elsewhere, which holds a subfolder",
     [](Disk& disk)
     {
         const auto shared = disk.elsewhere.root.getChildFile("Shared");
         disk.preset(shared.getChildFile("Sub/s.vornpreset"));
         disk.preset("init.vornpreset");
         disk.link("Copy", shared);
         disk.link("Bank", shared);
     },
     // The bank keeps the first route in menu order, and its subfolders are reached through it.
     "Bank(off){} Sub{s=1} init=2", "Bank/Sub/s.vornpreset init.vornpreset", "s init s init"},
    {"named pipes among the presets",
     [](Disk& disk)
     {
         disk.preset("a.vornpreset");
         disk.pipe("b.vornpreset");
         disk.preset("c.vornpreset");
         disk.link("d.vornpreset", disk.in("b.vornpreset"));
         // A link to a regular file is a preset.
         disk.link("e.vornpreset", disk.in("a.vornpreset"));
         disk.preset("Sub/q.vornpreset");
         disk.pipe("Sub/.p.vornpreset");
     },
     "Sub{q=1} a=2 c=3 e=4", "Sub/q.vornpreset a.vornpreset c.vornpreset e.vornpreset", "q a c a q a"},
    // In a subfolder even hidden files are listed.
    {"files left by saves that were cut short",
     [](Disk& disk)
     {
         disk.leftBySaveCutShort("init.vornpreset");
         disk.leftBySaveCutShort("Pads/warm.vornpreset");
     },
     "Pads{warm=1} init=2", "Pads/warm.vornpreset init.vornpreset", "warm init warm init"},
};

class PresetFolderTrapsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openEditor().showMenu =
            [this](juce::PopupMenu menu, const juce::PopupMenu::Options&, std::function<void(int)> onResult)
        {
            shownMenus.add(describe(menu));
            pendingMenu = std::move(onResult);
        };
    }

    void click(const char* componentID)
    {
        auto* button = findById<juce::Button>(*editor, componentID);
        ASSERT_NE(button, nullptr) << componentID;
        editor->buttonClicked(button);
    }

    juce::String presetName() const { return processor->presetName.toString(); }

    juce::StringArray shownMenus;
    std::function<void(int)> pendingMenu;
};

// The menu and the list of a scan of the folder, as "menu | files", or nothing when the scan did
// not end in time.
std::optional<juce::String> scanWithin(const juce::File& folder)
{
    auto handler = std::make_unique<Quorbel_PluginMenuPresetHandler>();
    auto* scanner = handler.get();
    const auto scanned = boundedrun::runWithin<juce::String>(
        boundedrun::deadline,
        [scanner, folder]
        {
            const auto menu = scanner->buildPresetMenu(folder.getFullPathName());
            return describe(menu) + " | " + relativePaths(scanner->presetFiles, folder);
        });
    if (!scanned)
        handler.release(); // still in the hands of the scan that did not end
    return scanned;
}

TEST_F(PresetFolderTrapsTest, ScanEndsListsEachFolderOnceAndTheArrowsLoadWhatItLists)
{
    for (const auto& trap : trapCases)
    {
        SCOPED_TRACE(trap.what);
        Disk disk;
        trap.layOut(disk);

        // A case whose scan fails is not clicked through: the editor would scan the same way.
        const auto scanned = scanWithin(disk.presets.root);
        if (!scanned)
        {
            ADD_FAILURE() << "the scan did not end";
            continue;
        }
        const auto expected = juce::String(trap.menu) + " | " + trap.files;
        EXPECT_EQ(*scanned, expected);
        if (*scanned != expected)
            continue;

        // Everything listed is a regular file, so no load below can wait.
        juce::StringArray listed;
        listed.addTokens(trap.files, " ", "");
        for (const auto& file : listed)
            ASSERT_TRUE(std::filesystem::is_regular_file(disk.in(file).getFullPathName().toStdString()))
                << file;

        // The editor: the preset bar's menu, its first item, then the arrows.
        processor->presetLocation = disk.presets.path();
        shownMenus.clear();
        click("preset_select");
        ASSERT_EQ(shownMenus.joinIntoString(" / "), trap.menu);
        ASSERT_TRUE(pendingMenu != nullptr);
        pendingMenu(1);
        juce::StringArray loaded{presetName()};
        for (int i = 0; i < listed.size(); ++i)
        {
            click("preset_arrow_right");
            loaded.add(presetName());
        }
        click("preset_arrow_left");
        loaded.add(presetName());
        EXPECT_EQ(loaded.joinIntoString(" "), trap.loads);
        EXPECT_EQ(processor->currentPresetPath, disk.in(listed[listed.size() - 1]).getFullPathName());
    }
}

TEST_F(PresetFolderTrapsTest, PresetReplacedByAPipeAfterTheScanLoadsNothingWithoutWaiting)
{
    Disk disk;
    disk.preset("a.vornpreset");
    disk.preset("b.vornpreset");
    editor->buildPresetMenu(disk.presets.path());
    ASSERT_EQ(relativePaths(editor->presetFiles, disk.presets.root), "a.vornpreset b.vornpreset");
    editor->loadPresetById(1);
    ASSERT_EQ(presetName(), "a");
    const auto value = processor->getParameterByIndex(0);
    processor->setParameterByIndex(0, value < 0.5f ? 0.75f : 0.25f);
    const auto changed = processor->getParameterByIndex(0);

    ASSERT_TRUE(disk.in("b.vornpreset").deleteFile());
    disk.pipe("b.vornpreset");
    auto* window = editor.get();
    // A load stuck in open() on the pipe is let go, so that it ends before the editor does.
    const auto ended = boundedrun::runWithin<bool>(
        boundedrun::deadline,
        [window]
        {
            window->loadPresetById(2);
            return true;
        },
        [&disk] { disk.releasePipeReaders(); });
    ASSERT_TRUE(ended.has_value()) << "the load did not end";

    // As a preset that does not parse: the sound stays, and the pipe (which exists and is no
    // folder) becomes the current file.
    EXPECT_EQ(presetName(), "a");
    EXPECT_EQ(processor->getParameterByIndex(0), changed);
    EXPECT_EQ(processor->currentPresetPath, disk.in("b.vornpreset").getFullPathName());
}
} // namespace
