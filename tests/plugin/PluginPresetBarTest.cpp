// The preset bar of the built plug-ins' editors, clicked with the display's own pointer, over a
// preset folder that holds links leading round in loops and a named pipe named as a preset. Every
// click scans the folder, and a load opens a file, on the message thread: it must keep answering.
// Needs an X display: skipped without one (ctest runs it once more under a virtual display).

#include "BuiltPluginTest.h"
#include "PluginStateChunk.h"
#include "ScreenPointer.h"

#include "hosting/EditorSnapshot.h"
#include "support/BoundedRun.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

namespace
{
// The editor at its default size, and its preset bar there: the preset button spans x 295..570,
// the arrows 573..593 and 596..616, all at y 8..30.
constexpr int editorWidth = 810;
constexpr int editorHeight = 630;
const juce::Point<int> presetButton{432, 19};
const juce::Point<int> leftArrow{583, 19};
const juce::Point<int> rightArrow{606, 19};
// Somewhere on the editor away from every control that opens something.
const juce::Point<int> emptySpot{20, 600};
// A menu item's height at that size (the editor's height × 0.038).
constexpr int menuItemHeight = 23;

// How long the message thread may stay away before the test calls it stuck; a scan and a load of
// the folder below take a few milliseconds.
constexpr auto stallLimit = std::chrono::seconds(10);
// How long a click may take to show its effect.
constexpr int answerMilliseconds = 5000;

using Clock = std::chrono::steady_clock;

// The test's thread is the host's message thread, and the plug-ins handle their clicks on it
// while it turns the message loop. A watchdog thread checks that every turn comes back. When one
// has not come back within stallLimit, it notes the stall and lets go of a read stuck in open()
// on the pipe; when the turn still has not come back after as long again, nothing in the process
// can end it, and the watchdog ends the program with a message rather than leave the run hanging.
class MessageThreadWatchdog
{
public:
    explicit MessageThreadWatchdog(std::function<void()> releaseToUse) : release(std::move(releaseToUse))
    {
        beat();
        watcher = std::thread([this] { watch(); });
    }

    ~MessageThreadWatchdog()
    {
        running = false;
        watcher.join();
    }

    MessageThreadWatchdog(const MessageThreadWatchdog&) = delete;
    MessageThreadWatchdog& operator=(const MessageThreadWatchdog&) = delete;

    void beat() { lastBeat = Clock::now().time_since_epoch().count(); }

    bool hasStalled() const { return stalled; }

    // Turns the message loop in short turns until the condition holds, for at most the given time.
    bool runUntil(const std::function<bool()>& condition, int milliseconds)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;)
        {
            beat();
            if (condition())
                return true;
            if (Clock::now() > end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        }
    }

    void runFor(int milliseconds)
    {
        runUntil([] { return false; }, milliseconds);
    }

private:
    void watch()
    {
        while (running)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const auto away = Clock::now() - Clock::time_point(Clock::duration(lastBeat.load()));
            if (away > 2 * stallLimit)
            {
                std::fprintf(
                    stderr, "The message thread has not answered for %d s: ending the tests.\n",
                    static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(away).count()));
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
            if (away > stallLimit && !stalled)
            {
                stalled = true;
                release();
            }
        }
    }

    std::function<void()> release;
    std::atomic<Clock::rep> lastBeat{0};
    std::atomic<bool> stalled{false};
    std::atomic<bool> running{true};
    std::thread watcher;
};

class PluginPresetBarTest : public BuiltPluginTest
{
protected:
    // The preset name in the state the host would save.
    juce::String presetNameInState(juce::AudioPluginInstance& instance)
    {
        std::string blob;
        if (!extractOwnState(GetParam().isVst3, saveState(instance), blob))
            return {};
        const auto element = stateElement(blob);
        return element != nullptr ? element->getStringAttribute("presetName") : juce::String();
    }
};

void writePreset(const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText("<TARVIK presetName=\"" + file.getFileNameWithoutExtension() + "\"/>");
}

// The largest of the pop-up windows: a menu rather than its shadows.
std::optional<ScreenPointer::Area> largestPopup(const ScreenPointer& pointer)
{
    std::optional<ScreenPointer::Area> largest;
    for (const auto& area : pointer.popupWindows())
        if (!largest || area.width * area.height > largest->width * largest->height)
            largest = area;
    return largest;
}
} // namespace

TEST_P(PluginPresetBarTest, LinkLoopsAndANamedPipeInThePresetFolderLeaveTheEditorAnswering)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no X display";
    ScreenPointer pointer;
    ASSERT_TRUE(pointer.isReady()) << "the display's pointer cannot be driven (XTEST, libXtst.so.6)";

    // The preset folder: A holds a link to itself, two links to that link and a link back up;
    // beside A, a named pipe with the preset extension and one preset.
    const juce::TemporaryFile scratch;
    const auto presets = scratch.getFile();
    writePreset(presets.getChildFile("A/a.vornpreset"));
    writePreset(presets.getChildFile("z.vornpreset"));
    const auto folderA = presets.getChildFile("A");
    ASSERT_TRUE(folderA.createSymbolicLink(folderA.getChildFile("t"), false));
    ASSERT_TRUE(folderA.getChildFile("t").createSymbolicLink(folderA.getChildFile("s1"), false));
    ASSERT_TRUE(folderA.getChildFile("t").createSymbolicLink(folderA.getChildFile("s2"), false));
    ASSERT_TRUE(presets.createSymbolicLink(folderA.getChildFile("up"), false));
    const boundedrun::NamedPipe pipe(presets.getChildFile("x.vornpreset"));
    ASSERT_TRUE(pipe.wasMade());

    // An instance that reads a settings file naming that folder.
    const EditorSnapshot::TemporaryHome home(editorWidth, editorHeight, presets);
    auto loadedWithFolder = load();
    ASSERT_NE(loadedWithFolder.instance, nullptr);
    auto& instance = *loadedWithFolder.instance;

    MessageThreadWatchdog watchdog([&pipe] { pipe.releaseReaders(); });
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance.createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    editor->setTopLeftPosition(0, 0);
    editor->addToDesktop(0);
    editor->setVisible(true);
    watchdog.runFor(1500);
    ASSERT_EQ(editor->getWidth(), editorWidth);
    ASSERT_EQ(editor->getHeight(), editorHeight);
    const auto origin = editor->getScreenPosition();
    const auto click = [&](juce::Point<int> at)
    {
        watchdog.beat();
        pointer.click(origin.x + at.x, origin.y + at.y);
    };
    const auto nameBecomes = [&](const char* name)
    { return watchdog.runUntil([&] { return presetNameInState(instance) == name; }, answerMilliseconds); };

    // The preset button scans the folder and shows its menu: A{a} and z, without the pipe.
    click(presetButton);
    std::optional<ScreenPointer::Area> menu;
    ASSERT_TRUE(
        watchdog.runUntil([&] { return (menu = largestPopup(pointer)).has_value(); }, answerMilliseconds))
        << "no menu appeared";
    watchdog.runFor(400);
    // Its last item, z.
    click({menu->x + menu->width / 2 - origin.x, menu->y + menu->height - menuItemHeight / 2 - 3 - origin.y});
    EXPECT_TRUE(nameBecomes("z")) << presetNameInState(instance);

    // The arrows scan again and load: round to a, and back to z.
    click(rightArrow);
    EXPECT_TRUE(nameBecomes("a")) << presetNameInState(instance);
    click(leftArrow);
    EXPECT_TRUE(nameBecomes("z")) << presetNameInState(instance);

    // The menu still opens, and a click beside it closes it.
    click(presetButton);
    EXPECT_TRUE(watchdog.runUntil([&] { return largestPopup(pointer).has_value(); }, answerMilliseconds));
    watchdog.runFor(400);
    click(emptySpot);
    EXPECT_TRUE(watchdog.runUntil([&] { return !largestPopup(pointer).has_value(); }, answerMilliseconds));

    EXPECT_FALSE(watchdog.hasStalled()) << "the message thread stopped answering for a while";
    editor.reset();
    watchdog.runFor(100);
}

INSTANTIATE_TEST_SUITE_P(BuiltPlugins, PluginPresetBarTest, ::testing::ValuesIn(builtPlugins()),
                         builtPluginName);
