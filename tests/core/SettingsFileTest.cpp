/*
 * Tests how VornPluginStateHandler reads, creates and rewrites its settings XML file under the
 * user's home folder, and how it publishes the preset name across threads. The fixture points HOME
 * at a fresh temporary directory before each test and restores it afterwards, so the handler's
 * settings path lands inside that directory. The helpers write raw bytes into the settings file
 * and parse it back. That lets each test compare what a handler holds in memory with what it
 * leaves on disk. The PresetName tests use no fixture and depend on whether a JUCE message manager
 * exists.
 */
#include "core/VornPluginStateHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

namespace
{

// Every test gets its own empty home folder, so the settings file starts out missing.
class SettingsFileTest : public ::testing::Test
{
protected:
    // HOME is saved before it is replaced so TearDown can restore it. mkdtemp fills in the
    // trailing XXXXXX in place, which is why the pattern is a mutable string whose data() is
    // passed. A failed ASSERT here stops the test before the handler could touch the real home
    // folder.
    void SetUp() override
    {
        // When HOME was unset, previousHome stays empty and TearDown later sets HOME to an empty
        // string.
        if (const char* previous = std::getenv("HOME"))
            previousHome = previous;

        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik_settings_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home = pattern;
        ::setenv("HOME", home.c_str(), 1);
    }

    // The error_code overload of remove_all does not throw, so a failed cleanup never fails the
    // test.
    void TearDown() override
    {
        ::setenv("HOME", previousHome.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    // These paths must match where the handler keeps its file; the first test checks that
    // getSettingsFile() returns exactly settingsFile().
    juce::File settingsFolder() const { return juce::File(home).getChildFile(".config/Vornwerk"); }
    juce::File settingsFile() const { return settingsFolder().getChildFile("Tarvik.settings"); }
    juce::String defaultPresetFolder() const
    {
        // This is the folder the handler fills in whenever it has to create the settings file
        // itself.
        return juce::File(home).getChildFile("Documents/Vornwerk/TARVIK").getFullPathName();
    }

    // The bytes as they stand, without any conversion.
    void writeSettings(const std::string& bytes) const
    {
        // The table-driven tests call this once per case, so it must also succeed when the folder
        // already exists.
        ASSERT_TRUE(settingsFolder().createDirectory());
        // replaceWithData stores the bytes unchanged, so malformed or non-UTF-8 text reaches the
        // handler exactly as written.
        ASSERT_TRUE(settingsFile().replaceWithData(bytes.data(), bytes.size()));
    }

    // Returns nullptr when the file is missing or does not parse, which is why callers assert
    // non-null first.
    std::unique_ptr<juce::XmlElement> readSettings() const { return juce::parseXML(settingsFile()); }

    std::string home;
    std::string previousHome;
};

} // namespace

TEST_F(SettingsFileTest, FirstStartCreatesTheFolderAndTheFileWithDefaults)
{
    ASSERT_FALSE(settingsFolder().exists());
    EXPECT_EQ(VornPluginStateHandler::getSettingsFile(), settingsFile());

    VornPluginStateHandler handler;
    // Construction reads nothing; values appear only after loadSettings().
    EXPECT_EQ(handler.getPresetLocation(), "");
    handler.loadSettings();

    ASSERT_TRUE(settingsFile().existsAsFile());
    // The file is written with an XML declaration in front of the root element.
    EXPECT_TRUE(settingsFile().loadFileAsString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const auto root = readSettings();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTagName(), "TARVIK");
    EXPECT_EQ(root->getStringAttribute("presetLocation"), defaultPresetFolder());
    EXPECT_EQ(root->getStringAttribute("window_width"), "810");
    EXPECT_EQ(root->getStringAttribute("window_height"), "630");

    EXPECT_EQ(handler.getPresetLocation(), defaultPresetFolder());
    EXPECT_EQ(handler.getWindowSize().width, 810);
    EXPECT_EQ(handler.getWindowSize().height, 630);
    EXPECT_EQ(handler.getDefaultWindowSize().width, 810);
    EXPECT_EQ(handler.getDefaultWindowSize().height, 630);
    // Only the path is stored; the preset folder itself is not created.
    EXPECT_FALSE(juce::File(defaultPresetFolder()).exists());
}

// Each case writes a file, loads it and checks both memory and the rewritten file. A width of 0, a
// negative width, a non-numeric width or a missing width resets both sides to 810 x 630. A valid
// width with a missing or non-numeric height keeps the width and stores height 0. For example,
// "1000" without a height gives 1000 x 0. A width too large for int saturates to 2147483647.
TEST_F(SettingsFileTest, ExistingFilesAreReadAsTheyStand)
{
    const struct
    {
        const char* what;
        const char* attributes;
        const char* presetLocation;
        int width;
        int height;
        const char* widthAfter;
        const char* heightAfter;
    } cases[] = {
        {"complete", "presetLocation=\"/p/q\" window_width=\"1000\" window_height=\"777\"", "/p/q", 1000, 777,
         "1000", "777"},
        {"width 0", "presetLocation=\"/p/q\" window_width=\"0\" window_height=\"777\"", "/p/q", 810, 630,
         "810", "630"},
        {"negative width", "presetLocation=\"/p/q\" window_width=\"-3\" window_height=\"777\"", "/p/q", 810,
         630, "810", "630"},
        {"width not a number", "presetLocation=\"/p/q\" window_width=\"wide\"", "/p/q", 810, 630, "810",
         "630"},
        {"no width", "presetLocation=\"/p/q\" window_height=\"777\"", "/p/q", 810, 630, "810", "630"},
        {"width without height", "presetLocation=\"/p/q\" window_width=\"1000\"", "/p/q", 1000, 0, "1000",
         "0"},
        {"height not a number", "presetLocation=\"/p/q\" window_width=\"900\" window_height=\"x\"", "/p/q",
         900, 0, "900", "0"},
        {"huge width", "presetLocation=\"/p/q\" window_width=\"99999999999\" window_height=\"700\"", "/p/q",
         2147483647, 700, "2147483647", "700"},
        {"no preset folder", "window_width=\"900\" window_height=\"700\"", "", 900, 700, "900", "700"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The extra attribute must survive every rewrite, which shows the handler edits the
        // existing element rather than building a new one.
        writeSettings(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TARVIK ") + c.attributes +
                      " extra=\"kept\"/>\n");

        VornPluginStateHandler handler;
        handler.loadSettings();
        EXPECT_EQ(handler.getPresetLocation(), c.presetLocation);
        EXPECT_EQ(handler.getWindowSize().width, c.width);
        EXPECT_EQ(handler.getWindowSize().height, c.height);

        const auto root = readSettings();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getStringAttribute("window_width"), c.widthAfter);
        EXPECT_EQ(root->getStringAttribute("window_height"), c.heightAfter);
        // A file without presetLocation is not given one on rewrite; the "(missing)" default
        // detects the absence.
        EXPECT_EQ(root->getStringAttribute("presetLocation", "(missing)"),
                  *c.presetLocation != 0 ? c.presetLocation : "(missing)");
        EXPECT_EQ(root->getStringAttribute("extra"), "kept");
    }
}

// When the file does not parse, the handler uses an empty preset path and 810 x 630. Later setters
// change memory only, and the file's bytes stay exactly as they were.
TEST_F(SettingsFileTest, AFileThatDoesNotParseIsNeitherUsedNorRewritten)
{
    // The cases are whitespace only, plain text, an unterminated start tag, an unquoted value, and
    // a value containing a byte the reader does not accept.
    const char* unreadable[] = {
        " \n",
        "not xml at all",
        "<TARVIK presetLocation=\"/p/q\" window_width=\"1000\"",
        "<TARVIK presetLocation=\"/p/q\" window_width=1000/>",
        "<TARVIK presetLocation=\"\xff\"/>",
    };

    for (const char* text : unreadable)
    {
        SCOPED_TRACE(text);
        writeSettings(text);

        VornPluginStateHandler handler;
        handler.loadSettings();
        EXPECT_EQ(handler.getPresetLocation(), "");
        EXPECT_EQ(handler.getWindowSize().width, 810);
        EXPECT_EQ(handler.getWindowSize().height, 630);

        handler.setWindowSize(900, 700);
        handler.savePresetLocation("/chosen");
        EXPECT_EQ(handler.getWindowSize().width, 900);
        EXPECT_EQ(handler.getPresetLocation(), "/chosen");

        juce::MemoryBlock bytes;
        ASSERT_TRUE(settingsFile().loadFileAsData(bytes));
        // Comparing as std::string checks the file byte for byte, not as parsed XML.
        EXPECT_EQ(std::string(static_cast<const char*>(bytes.getData()), bytes.getSize()), text);
    }
}

// The framework's reader recurses once per nesting level; such a file must not take the host down.
TEST_F(SettingsFileTest, DeeplyNestedFileIsReadWithoutRecursion)
{
    // The 100000 child elements are opened and never closed; the root's attributes must still be
    // read.
    std::string text = "<TARVIK presetLocation=\"/deep\" window_width=\"900\" window_height=\"700\">";
    for (int level = 0; level < 100000; ++level)
        text += "<a>";
    writeSettings(text);

    VornPluginStateHandler handler;
    handler.loadSettings();
    EXPECT_EQ(handler.getPresetLocation(), "/deep");
    EXPECT_EQ(handler.getWindowSize().width, 900);
}

TEST_F(SettingsFileTest, ResizingRewritesTheSizeAndKeepsEverythingElse)
{
    writeSettings(
        "<TARVIK presetLocation=\"/p/q\" window_width=\"810\" window_height=\"630\" extra=\"kept\"/>");
    VornPluginStateHandler handler;
    handler.loadSettings();

    // Only window_width and window_height change in the file; every other attribute is kept.
    handler.setWindowSize(900, 700);
    EXPECT_EQ(handler.getWindowSize().width, 900);
    EXPECT_EQ(handler.getWindowSize().height, 700);

    const auto root = readSettings();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getStringAttribute("window_width"), "900");
    EXPECT_EQ(root->getStringAttribute("window_height"), "700");
    EXPECT_EQ(root->getStringAttribute("presetLocation"), "/p/q");
    EXPECT_EQ(root->getStringAttribute("extra"), "kept");

    // A second instance reads what the first one wrote.
    VornPluginStateHandler second;
    second.loadSettings();
    EXPECT_EQ(second.getWindowSize().width, 900);
    EXPECT_EQ(second.getWindowSize().height, 700);
}

// If the file vanishes after loading, resizing recreates it with the defaults rather than the
// requested size. Memory keeps 900 as the width, but the preset path falls back to the default
// folder.
TEST_F(SettingsFileTest, ResizingAfterTheFileWasDeletedRecreatesItWithDefaults)
{
    writeSettings("<TARVIK presetLocation=\"/p/q\" window_width=\"1000\" window_height=\"777\"/>");
    VornPluginStateHandler handler;
    handler.loadSettings();
    ASSERT_EQ(handler.getPresetLocation(), "/p/q");

    ASSERT_TRUE(settingsFolder().deleteRecursively());
    handler.setWindowSize(900, 700);

    const auto root = readSettings();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getStringAttribute("window_width"), "810");
    EXPECT_EQ(root->getStringAttribute("window_height"), "630");
    EXPECT_EQ(root->getStringAttribute("presetLocation"), defaultPresetFolder());
    EXPECT_EQ(handler.getPresetLocation(), defaultPresetFolder());
    EXPECT_EQ(handler.getWindowSize().width, 900);
}

TEST_F(SettingsFileTest, SavingThePresetFolder)
{
    writeSettings("<TARVIK presetLocation=\"/p/q\" window_width=\"1000\" window_height=\"777\"/>");
    VornPluginStateHandler handler;
    handler.loadSettings();

    // The path contains a non-ASCII character, an ampersand and angle brackets, so it checks
    // escaping on write and unescaping on read.
    const juce::String chosen = juce::String::fromUTF8("/home/\xc3\xa9 & <b>/My Presets");
    handler.savePresetLocation(chosen);
    EXPECT_EQ(handler.getPresetLocation(), chosen);
    auto root = readSettings();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getStringAttribute("presetLocation"), chosen);
    EXPECT_EQ(root->getStringAttribute("window_width"), "1000");

    // setPresetLocation changes memory only.
    handler.setPresetLocation("/elsewhere");
    EXPECT_EQ(handler.getPresetLocation(), "/elsewhere");
    root = readSettings();
    EXPECT_EQ(root->getStringAttribute("presetLocation"), chosen);

    // Without a file the path is not stored: the file and memory get the default folder.
    ASSERT_TRUE(settingsFile().deleteFile());
    // savePresetLocation does not create a missing file with the new path; the recreated file and
    // memory both hold the default folder.
    handler.savePresetLocation("/lost");
    EXPECT_EQ(handler.getPresetLocation(), defaultPresetFolder());
    root = readSettings();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getStringAttribute("presetLocation"), defaultPresetFolder());
}

// The chooser starts at the parent of the stored folder when the path is absolute. An empty or
// relative path gives an empty File, leaving the start location to the chooser.
TEST_F(SettingsFileTest, FolderChooserStartsAtTheParentAndStoresTheChoice)
{
    VornPluginStateHandler handler;
    handler.loadSettings();

    EXPECT_EQ(handler.getPresetFolderChooserStart(), juce::File(defaultPresetFolder()).getParentDirectory());
    handler.setPresetLocation("");
    EXPECT_EQ(handler.getPresetFolderChooserStart(), juce::File());
    handler.setPresetLocation("relative");
    EXPECT_EQ(handler.getPresetFolderChooserStart(), juce::File());
    handler.setPresetLocation(defaultPresetFolder());

    // A cancelled chooser reports an empty file and changes nothing.
    handler.presetFolderChosen(juce::File());
    EXPECT_EQ(handler.getPresetLocation(), defaultPresetFolder());

    const juce::File chosen = juce::File(home).getChildFile("Chosen Folder");
    handler.presetFolderChosen(chosen);
    EXPECT_EQ(handler.getPresetLocation(), chosen.getFullPathName());
    const auto root = readSettings();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getStringAttribute("presetLocation"), chosen.getFullPathName());
    // The chosen folder sits directly in home, so its parent is home itself.
    EXPECT_EQ(handler.getPresetFolderChooserStart(), juce::File(home));
}

// No failure is reported when the settings folder cannot be made. savePresetLocation then ends
// with the default path in memory, while the new window size is kept in memory.
TEST_F(SettingsFileTest, UnwritableSettingsFolderGoesUnnoticed)
{
    // A plain file stands where the settings folder should be.
    ASSERT_TRUE(juce::File(home).getChildFile(".config").createDirectory());
    ASSERT_TRUE(settingsFolder().replaceWithText("in the way"));

    VornPluginStateHandler handler;
    handler.loadSettings();
    handler.setWindowSize(900, 700);
    handler.savePresetLocation("/x");

    EXPECT_EQ(handler.getPresetLocation(), defaultPresetFolder());
    EXPECT_EQ(handler.getWindowSize().width, 900);
    EXPECT_TRUE(settingsFolder().existsAsFile());
}

TEST(PresetName, WithoutAMessageThreadTheValueFollowsAtOnce)
{
    // This test needs a process in which no message manager has been created yet, so the name
    // update happens synchronously.
    ASSERT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    VornPluginStateHandler handler;
    EXPECT_EQ(handler.getPresetName(), "Preset");
    EXPECT_EQ(handler.presetName.toString(), "Preset");

    juce::Value label;
    label.referTo(handler.presetName);
    handler.setPresetName("Bass");
    EXPECT_EQ(handler.getPresetName(), "Bass");
    EXPECT_EQ(label.toString(), "Bass");
}

// The initialiser creates a message manager on this thread. A call from this thread updates the
// shared Value at once, while a call from another thread defers the Value update.
TEST(PresetName, FromAnotherThreadTheValueIsSetOnTheMessageThread)
{
    juce::ScopedJuceInitialiser_GUI messageThread;
    VornPluginStateHandler handler;
    juce::Value label;
    label.referTo(handler.presetName);

    handler.setPresetName("Lead");
    EXPECT_EQ(label.toString(), "Lead");

    std::thread host([&handler] { handler.setPresetName("From the host"); });
    host.join();

    // The text for the state functions changes at once; the shared value only when the message
    // thread gets to it.
    EXPECT_EQ(handler.getPresetName(), "From the host");
    EXPECT_EQ(label.toString(), "Lead");

    // The stop request is queued after the update posted by the host thread, so the loop delivers
    // the new name before it stops.
    juce::MessageManager::callAsync([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    juce::MessageManager::getInstance()->runDispatchLoop();
    EXPECT_EQ(label.toString(), "From the host");
}
