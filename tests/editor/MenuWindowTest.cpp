// The framework's own menu windows behind the toolbar's menus: their look, and what becomes of
// them when the host closes the editor while they are open. The menus open inside a component of
// the test (the framework's menu option for a parent), so that no window of the display is needed.

#include "EditorTestHelpers.h"

#include "lookandfeel/Tarvik_CLAF_FlatComboBox.h"

using namespace editortest;

namespace
{
int modalComponents()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

class MenuWindowTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        host.setSize(1200, 1000);
        auto& window = openEditor();
        host.addAndMakeVisible(window);
        // The framework's menu, as the editor shows it, inside the host component.
        window.showMenu = [this](juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                                 std::function<void(int)> onResult)
        {
            answers = 0;
            menu.showMenuAsync(options.withParentComponent(&host),
                               [this, onResult](int result)
                               {
                                   ++answers;
                                   onResult(result);
                               });
        };
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        flushMessages();
        if (editor != nullptr)
            host.removeChildComponent(editor.get());
        EditorFixture::TearDown();
    }

    std::vector<juce::Component*> openMenus()
    {
        return findAll<juce::Component>(host, [](juce::Component& c) { return c.getName() == "menu"; });
    }

    // The host closes the editor with a menu open: the menu goes with it, its late answer
    // touches nothing, and no look-and-feel ends under an open menu (which the framework asserts
    // in a debug build).
    void expectMenuClosesWithTheEditor()
    {
        host.removeChildComponent(editor.get());
        closeEditor();
        flushMessages();
        EXPECT_TRUE(openMenus().empty());
        EXPECT_EQ(modalComponents(), 0);
        EXPECT_EQ(answers, 1);
    }

    juce::Component host;
    int answers = 0;
};

TEST_F(MenuWindowTest, PluginMenuShowsInTheFlatLookAndClosesWithTheEditor)
{
    auto* button = findById<juce::Button>(*editor, "plugin_menu");
    ASSERT_NE(button, nullptr);
    button->setState(juce::Button::buttonDown);
    editor->buttonClicked(button);
    flushMessages();

    const auto menus = openMenus();
    ASSERT_EQ(menus.size(), 1u);
    auto& look = menus.front()->getLookAndFeel();
    EXPECT_NE(dynamic_cast<Tarvik_CLAF_FlatComboBox*>(&look), nullptr);
    EXPECT_EQ(modalComponents(), 1);
    EXPECT_EQ(answers, 0);

    // The menus' own colours.
    const std::pair<int, juce::uint32> colours[] = {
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
    for (const auto& [colourId, argb] : colours)
        EXPECT_EQ(look.findColour(colourId).getARGB(), argb) << std::hex << colourId;

    expectMenuClosesWithTheEditor();
}

TEST_F(MenuWindowTest, PresetMenuClosesWithTheEditor)
{
    auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("menu-presets");
    folder.getChildFile("Bass").createDirectory();
    folder.getChildFile("Bass/Acid.vornpreset").replaceWithText("<TARVIK/>");
    folder.getChildFile("Init.vornpreset").replaceWithText("<TARVIK/>");
    processor->presetLocation = folder.getFullPathName();

    editor->buttonClicked(findById<juce::Button>(*editor, "preset_select"));
    flushMessages();
    const auto menus = openMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_NE(dynamic_cast<Tarvik_CLAF_FlatComboBox*>(&menus.front()->getLookAndFeel()), nullptr);

    expectMenuClosesWithTheEditor();
    folder.deleteRecursively();
}
} // namespace

namespace
{
// The system's file browser is opened through xdg-open; a stand-in found first on the PATH
// records the argument it gets instead of opening anything.
TEST_F(EditorFixture, OpenPresetFolderHandsTheFolderToTheFileBrowserAsItIs)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    const auto bin = home.getChildFile("fake-bin");
    ASSERT_TRUE(bin.createDirectory());
    const auto record = home.getChildFile("xdg-open-argument");
    record.deleteFile();
    const auto opener = bin.getChildFile("xdg-open");
    ASSERT_TRUE(opener.replaceWithText("#!/bin/sh\nprintf '%s' \"$1\" > '" + record.getFullPathName() +
                                           ".part'\nmv '" + record.getFullPathName() + ".part' '" +
                                           record.getFullPathName() + "'\n",
                                       false, false, "\n"));
    ASSERT_TRUE(opener.setExecutePermission(true));

    // A name a shell would take apart, expand or run.
    const auto folder = home.getChildFile("odd \"$(touch PWNED)\" `touch PWNED` 'q' ; name & $HOME");
    ASSERT_TRUE(folder.createDirectory());
    const auto workingFolder = juce::File::getCurrentWorkingDirectory();

    const auto oldPath = juce::SystemStats::getEnvironmentVariable("PATH", {});
    ::setenv("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    auto& window = openEditor();
    processor->presetLocation = folder.getFullPathName();
    window.handlePluginMenuCommand(static_cast<int>(PluginMenuCommand::cmdOpenPresetFolder));
    const bool recorded = runMessageLoopUntil([&] { return record.existsAsFile(); });
    ::setenv("PATH", oldPath.toRawUTF8(), 1);

    ASSERT_TRUE(recorded);
    EXPECT_EQ(record.loadFileAsString(), folder.getFullPathName());
    EXPECT_FALSE(workingFolder.getChildFile("PWNED").exists());
    EXPECT_FALSE(folder.getChildFile("PWNED").exists());
    folder.deleteRecursively();
    bin.deleteRecursively();
    record.deleteFile();
}
} // namespace
