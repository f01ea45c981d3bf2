/*
 * Checks the editor window's size rules, its corner resizer, the product look-and-feel that is the
 * default while an editor is open, the toolbar buttons and the menus. The window opens at the
 * processor's stored size. A zero or negative side falls back to 810 by 630, and each side is
 * otherwise clamped to 324–4050 by 252–3150. Every resize, whether from a drag, a menu command or
 * setSize, rewrites the settings file. Menus go through the editor's replaceable showMenu hook, so
 * stubs count them or keep their result callback for a later choice without any popup. The fixture
 * deletes the settings file before each test and closes the editor after it.
 */
#include "EditorTestHelpers.h"

#include "lookandfeel/CustomLookAndFeel_dial1.h"

#include <gmock/gmock.h>

using namespace editortest;

namespace
{
// Null unless exactly one resizable corner is under the editor, so a missing or doubled corner
// fails the tests' ASSERT_NE.
juce::ResizableCornerComponent* findCorner(juce::Component& editor)
{
    auto corners = findAll<juce::ResizableCornerComponent>(editor, [](auto&) { return true; });
    return corners.size() == 1 ? corners.front() : nullptr;
}

// True while the framework's default look-and-feel is the product's dial look-and-feel, which the
// editor installs while it is open.
bool defaultIsProducts()
{
    return dynamic_cast<CustomLookAndFeel_dial1*>(&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
}
} // namespace

using EditorWindowTest = EditorFixture;

TEST_F(EditorWindowTest, OpensAtDefaultSizeWithoutSettingsFileAndWritesIt)
{
    makeProcessor();
    // The processor is already built, so deleting the file now means opening the editor must write
    // the size file itself.
    VornPluginStateHandler::getSettingsFile().deleteFile();
    auto& window = openEditor();
    EXPECT_EQ(window.getWidth(), 810);
    EXPECT_EQ(window.getHeight(), 630);
    const auto stored = readSettingsSize();
    EXPECT_EQ(stored.width, 810);
    EXPECT_EQ(stored.height, 630);
}

TEST_F(EditorWindowTest, OpensAtStoredSizeOrDefaultOrClampedSize)
{
    struct Case
    {
        int storedWidth, storedHeight, width, height;
    };
    // Stored width, stored height, then the expected width and height. Any side at zero or below
    // resets both sides to the default. Otherwise each side is clamped on its own, without the
    // ratio: 100 by 5000 gives 324 by 3150, and 1000 by 300 stays off-ratio.
    const Case cases[] = {
        {0, 0, 810, 630},     {1000, 0, 810, 630},  {-5, 700, 810, 630},          {1000, 300, 1000, 300},
        {900, 700, 900, 700}, {324, 252, 324, 252}, {100000, 100000, 4050, 3150}, {100, 5000, 324, 3150},
        {1, 1, 324, 252},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.storedWidth) + " x " + juce::String(c.storedHeight));
        auto& owner = makeProcessor();
        owner.windowWidth = c.storedWidth;
        owner.windowHeight = c.storedHeight;
        auto& window = openEditor();
        EXPECT_EQ(window.getWidth(), c.width);
        EXPECT_EQ(window.getHeight(), c.height);
        // The processor's size follows the clamped window, not the stored values.
        EXPECT_EQ(owner.getWindowSize().width, c.width);
        EXPECT_EQ(owner.getWindowSize().height, c.height);
        // The editor is closed before the next makeProcessor replaces the processor, because
        // closeEditor tells the current processor about the deletion.
        closeEditor();
    }
}

TEST_F(EditorWindowTest, StoredSizeComesFromTheSettingsFile)
{
    writeSettings(1000, 300);
    makeProcessor();
    // Another instance writes the file meanwhile; opening the editor writes its own size again.
    writeSettings(700, 500);
    openEditor();
    EXPECT_EQ(editor->getWidth(), 1000);
    EXPECT_EQ(editor->getHeight(), 300);
    EXPECT_EQ(readSettingsSize().width, 1000);
    EXPECT_EQ(readSettingsSize().height, 300);
    closeEditor();
    // A fresh processor is needed so that the damaged file below is read at construction.
    processor.reset();

    // A damaged file cannot open a window larger than the corner's limits.
    writeSettings(100000, 100000);
    openEditor();
    EXPECT_EQ(editor->getWidth(), 4050);
    EXPECT_EQ(editor->getHeight(), 3150);
    EXPECT_EQ(readSettingsSize().width, 4050);
    EXPECT_EQ(readSettingsSize().height, 3150);
}

TEST_F(EditorWindowTest, CornerResizerSitsInTheCorner)
{
    auto& window = openEditor();
    auto* corner = findCorner(window);
    ASSERT_NE(corner, nullptr);
    // At the default size the corner is 24 pixels square at 787, 606. At the smallest size it
    // shrinks to 10 pixels at 315, 242.
    EXPECT_EQ(corner->getBounds(), juce::Rectangle<int>(787, 606, 24, 24));
    window.setSize(324, 252);
    EXPECT_EQ(corner->getBounds(), juce::Rectangle<int>(315, 242, 10, 10));
    // Above the main panel.
    EXPECT_EQ(window.getIndexOfChildComponent(corner), window.getNumChildComponents() - 1);
}

TEST_F(EditorWindowTest, CornerDragsKeepLimitsAndRatioAndRewriteTheSettingsFile)
{
    auto& window = openEditor();
    // The host's window: large enough not to limit the drags.
    juce::Component host;
    host.setSize(6000, 5000);
    host.addAndMakeVisible(window);
    auto* corner = findCorner(window);
    ASSERT_NE(corner, nullptr);

    // Inside the corner at both of its sizes, so each press lands on the resizer.
    const juce::Point<float> grip{5.0f, 5.0f};
    struct Drag
    {
        float dx, dy;
    };
    // Huge drags against both limits alternate with small mixed-sign ones, so each drag starts
    // from a different size.
    const Drag drags[] = {{100000.0f, 100000.0f}, {-100000.0f, -100000.0f}, {90.0f, 5.0f},
                          {-40.0f, 300.0f},       {5000.0f, -10.0f},        {-3.0f, -200.0f}};
    for (const auto& drag : drags)
    {
        SCOPED_TRACE(juce::String(drag.dx) + ", " + juce::String(drag.dy));
        // Each drag passes through its halfway point before ending, in the corner's own
        // coordinates.
        dragMouse(*corner, grip,
                  {grip + juce::Point<float>(drag.dx * 0.5f, drag.dy * 0.5f),
                   grip + juce::Point<float>(drag.dx, drag.dy)});
        const int w = window.getWidth();
        const int h = window.getHeight();
        EXPECT_GE(w, 324);
        EXPECT_LE(w, 4050);
        EXPECT_GE(h, 252);
        EXPECT_LE(h, 3150);
        // A height rounded by one pixel moves the ratio by about w/h², roughly 1.29/h. The 2/h
        // tolerance allows that, for example about 0.0032 at a height of 630.
        EXPECT_NEAR(static_cast<double>(w) / h, 810.0 / 630.0, 2.0 / h);
        const auto stored = readSettingsSize();
        EXPECT_EQ(stored.width, w);
        EXPECT_EQ(stored.height, h);
    }

    dragMouse(*corner, grip, {grip + juce::Point<float>(100000.0f, 100000.0f)});
    EXPECT_EQ(window.getWidth(), 4050);
    EXPECT_EQ(window.getHeight(), 3150);
    dragMouse(*corner, grip, {grip - juce::Point<float>(100000.0f, 100000.0f)});
    EXPECT_EQ(window.getWidth(), 324);
    EXPECT_EQ(window.getHeight(), 252);
    // Detaches the window before the local host goes out of scope; the fixture still owns and
    // deletes the editor.
    host.removeChildComponent(&window);
}

TEST_F(EditorWindowTest, FirstDragBringsAnOffRatioSizeBackToTheRatio)
{
    // Opens at 1000 by 300, a ratio of about 3.33, so the first drag must snap back to about
    // 1.286.
    writeSettings(1000, 300);
    auto& window = openEditor();
    juce::Component host;
    host.setSize(6000, 5000);
    host.addAndMakeVisible(window);
    auto* corner = findCorner(window);
    ASSERT_NE(corner, nullptr);
    dragMouse(*corner, {2.0f, 2.0f}, {{3.0f, 3.0f}});
    EXPECT_NEAR(static_cast<double>(window.getWidth()) / window.getHeight(), 810.0 / 630.0, 0.01);
    host.removeChildComponent(&window);
}

TEST_F(EditorWindowTest, EveryResizeRewritesTheSettingsFile)
{
    auto& window = openEditor();
    // A plain setSize, with no drag, already rewrites the file.
    window.setSize(900, 700);
    EXPECT_EQ(readSettingsSize().width, 900);
    EXPECT_EQ(readSettingsSize().height, 700);
    // The reset command restores 810 by 630 and writes that size too.
    window.handlePluginMenuCommand(static_cast<int>(PluginMenuCommand::cmdResetWindowSize));
    EXPECT_EQ(window.getWidth(), 810);
    EXPECT_EQ(readSettingsSize().width, 810);
    EXPECT_EQ(readSettingsSize().height, 630);
}

TEST_F(EditorWindowTest, AlertWindowsAndPlainTextButtonsTakeTheEditorsColoursWhileItIsOpen)
{
    openEditor();
    // An alert window draws with the default look-and-feel, as does any component without one of
    // its own (a real alert window would need a window of the display).
    const juce::Component alert;
    const juce::TextButton button;
    const std::pair<int, juce::uint32> alertColours[] = {
        {juce::AlertWindow::backgroundColourId, 0xff282828},
        {juce::AlertWindow::textColourId, 0xcccccccc},
        {juce::AlertWindow::outlineColourId, 0xff707070},
    };
    const std::pair<int, juce::uint32> buttonColours[] = {
        {juce::TextButton::buttonOnColourId, 0xffcccccc},
        {juce::TextButton::buttonColourId, 0xff121212},
        {juce::TextButton::textColourOnId, 0xff121212},
        {juce::TextButton::textColourOffId, 0xff9f9f9f},
    };
    // findColour resolves through the default look-and-feel, so these values hold only while the
    // editor's look-and-feel is installed.
    for (const auto& [colourId, argb] : alertColours)
        EXPECT_EQ(alert.findColour(colourId).getARGB(), argb) << std::hex << colourId;
    for (const auto& [colourId, argb] : buttonColours)
        EXPECT_EQ(button.findColour(colourId).getARGB(), argb) << std::hex << colourId;
}

TEST_F(EditorWindowTest, ToolbarButtonsRandomiseResetUndoAndRedo)
{
    auto& window = openEditor();
    auto& model = *processor;
    const int vco1Coarse = 0;
    const int outDrive = 59;

    // Out drive is moved away from 0.0 so that both the reset and the undo/redo round trip can be
    // seen on it.
    model.setParameterByIndex(outDrive, 0.7f);
    // The value tree takes parameter changes on its own timer, where the undo manager records them.
    settleValueTree(model.getValueTreeState());
    // With the history cleared, clicking undo or redo must leave the value at 0.7.
    for (const char* id : {"undo", "redo"})
    {
        // Nothing to undo or redo: nothing happens.
        model.undoManager->clearUndoHistory();
        auto* button = findById<juce::Button>(window, id);
        ASSERT_NE(button, nullptr) << id;
        button->triggerClick();
        flushMessages();
        EXPECT_FLOAT_EQ(model.getParameterByIndex(outDrive), 0.7f);
    }

    auto* randomButton = findById<juce::Button>(window, "randomize");
    ASSERT_NE(randomButton, nullptr);
    bool changed = false;
    // A random draw might leave all five first parameters at their defaults, so up to four clicks
    // are tried before the test fails.
    for (int attempt = 0; attempt < 4 && !changed; ++attempt)
    {
        randomButton->triggerClick();
        flushMessages();
        for (int i = 0; i < 5; ++i)
            changed = changed ||
                      model.getParameterByIndex(vco1Coarse + i) != model.getDefaultByIndex(vco1Coarse + i);
    }
    EXPECT_TRUE(changed);

    auto* resetButton = findById<juce::Button>(window, "reset");
    ASSERT_NE(resetButton, nullptr);
    resetButton->triggerClick();
    flushMessages();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(model.getParameterByIndex(i), model.getDefaultByIndex(i));
    // Reset brings out drive from 0.7 to 0.0 as well.
    EXPECT_EQ(model.getParameterByIndex(outDrive), 0.0f);

    // The reset is recorded as a transaction only once the value tree's timer has taken the
    // changes, so canUndo is checked after settling.
    settleValueTree(model.getValueTreeState());
    ASSERT_TRUE(model.undoManager->canUndo());
    findById<juce::Button>(window, "undo")->triggerClick();
    flushMessages();
    EXPECT_FLOAT_EQ(model.getParameterByIndex(outDrive), 0.7f);
    findById<juce::Button>(window, "redo")->triggerClick();
    flushMessages();
    EXPECT_EQ(model.getParameterByIndex(outDrive), 0.0f);
}

TEST_F(EditorWindowTest, MenuButtonsWithEmptyMenusOnlyReturnToNormal)
{
    auto& window = openEditor();
    int menusShown = 0;
    // The stub counts menus instead of showing them; no count is expected in this test.
    window.showMenu = [&](juce::PopupMenu, const juce::PopupMenu::Options&, std::function<void(int)>)
    { ++menusShown; };

    // No preset folder set, and an empty one.
    juce::TemporaryFile emptyFolder;
    ASSERT_TRUE(emptyFolder.getFile().createDirectory());
    auto* presetButton = findById<juce::Button>(window, "preset_select");
    ASSERT_NE(presetButton, nullptr);
    for (const auto& folder : {juce::String(), emptyFolder.getFile().getFullPathName()})
    {
        processor->presetLocation = folder;
        // Pressed as a real click leaves it, so the test can see the click handler return it to
        // normal when there is nothing to show.
        presetButton->setState(juce::Button::buttonDown);
        window.buttonClicked(presetButton);
        EXPECT_EQ(presetButton->getState(), juce::Button::buttonNormal) << folder;
    }
    EXPECT_EQ(menusShown, 0);
    emptyFolder.getFile().deleteRecursively();

    // Without a current preset the arrows do nothing.
    for (const char* id : {"preset_arrow_left", "preset_arrow_right"})
    {
        auto* arrow = findById<juce::Button>(window, id);
        ASSERT_NE(arrow, nullptr) << id;
        arrow->triggerClick();
    }
    flushMessages();
    EXPECT_EQ(menusShown, 0);
    // The arrows leave the preset index at -1, its value when no preset is current.
    EXPECT_EQ(window.currentPresetIndex, -1);
}

TEST_F(EditorWindowTest, UnknownAndUnusedCommandIdsDoNothing)
{
    auto& window = openEditor();
    window.setSize(900, 700);
    // These ids lie outside the plug-in menu's commands or are not used by it; a width still at
    // 900 shows that none of them reset the size.
    for (int id : {100000004, 100000005, 100000099, 1, 7})
        window.handlePluginMenuCommand(id);
    EXPECT_EQ(window.getWidth(), 900);
}

TEST_F(EditorWindowTest, OpensAndClosesRepeatedlyAndTwoEditorsAtOnce)
{
    // Each open installs the product's default look-and-feel, and each close restores the
    // framework's. The short message loop lets the editor's timers run in between.
    for (int round = 0; round < 4; ++round)
    {
        openEditor();
        EXPECT_TRUE(defaultIsProducts());
        runMessageLoop(20);
        closeEditor();
        EXPECT_FALSE(defaultIsProducts());
    }

    TarvikAudioProcessor second;
    openEditor();
    // A second processor with its own editor is open at the same time as the fixture's.
    std::unique_ptr<juce::AudioProcessorEditor> secondEditor(second.createEditorIfNeeded());
    ASSERT_NE(dynamic_cast<TarvikAudioProcessorEditor*>(secondEditor.get()), nullptr);
    EXPECT_TRUE(defaultIsProducts());
    runMessageLoop(150);

    // Closing the later editor returns the default to the framework's own; the other stays.
    second.editorBeingDeleted(secondEditor.get());
    secondEditor.reset();
    EXPECT_FALSE(defaultIsProducts());
    runMessageLoop(150);
    // The first editor still accepts a resize after the other one has gone; 500 by 389 is close to
    // the 810:630 ratio.
    editor->setSize(500, 389);
    EXPECT_EQ(editor->getWidth(), 500);
    closeEditor();
}

TEST_F(EditorWindowTest, ToolbarMenuOptionsAndChoiceAndAnEditorClosedWhileItIsOpen)
{
    auto& window = openEditor();
    std::function<void(int)> pendingChoice;
    juce::PopupMenu::Options shownOptions;
    int menusShown = 0;
    // The stub also rejects empty menus, records the options and keeps the result callback, so the
    // test chooses an item later.
    window.showMenu =
        [&](juce::PopupMenu menu, const juce::PopupMenu::Options& options, std::function<void(int)> onResult)
    {
        EXPECT_GT(menu.getNumItems(), 0);
        ++menusShown;
        shownOptions = options;
        pendingChoice = std::move(onResult);
    };
    // Checks the last menu's target, its minimum width, its item height, and that it has at least
    // one column and at most the given number.
    const auto expectOptions = [&](juce::Button* target, int minimumWidth, int itemHeight, int maximumColumns)
    {
        EXPECT_EQ(shownOptions.getTargetComponent(), target);
        EXPECT_EQ(shownOptions.getMinimumWidth(), minimumWidth);
        EXPECT_EQ(shownOptions.getStandardItemHeight(), itemHeight);
        EXPECT_EQ(shownOptions.getMinimumNumColumns(), 1);
        EXPECT_EQ(shownOptions.getMaximumNumColumns(), maximumColumns);
    };

    auto* menuButton = findById<juce::Button>(window, "plugin_menu");
    auto* presetButton = findById<juce::Button>(window, "preset_select");
    ASSERT_NE(menuButton, nullptr);
    ASSERT_NE(presetButton, nullptr);

    // The plug-in menu at 810 by 630: 810 x 0.25 = 202.5 and 630 x 0.038 = 23.94, truncated.
    menuButton->setState(juce::Button::buttonDown);
    window.buttonClicked(menuButton);
    ASSERT_EQ(menusShown, 1);
    expectOptions(menuButton, 202, 23, 16);
    // The menu button stays pressed while its menu is open.
    EXPECT_EQ(menuButton->getState(), juce::Button::buttonDown);

    // At 900 by 700: 225 and 26.6, truncated.
    window.setSize(900, 700);
    // Showing the menu again replaces the kept callback, so the next choice answers this second
    // menu.
    window.buttonClicked(menuButton);
    expectOptions(menuButton, 225, 26, 16);

    pendingChoice(static_cast<int>(PluginMenuCommand::cmdResetWindowSize));
    EXPECT_EQ(window.getWidth(), 810);
    EXPECT_EQ(menuButton->getState(), juce::Button::buttonNormal);

    // The preset menu at 810 by 630: 810 x 0.18 = 145.8 and 23.94, truncated.
    juce::TemporaryFile presetFolder;
    ASSERT_TRUE(presetFolder.getFile().createDirectory());
    // One preset file makes the preset menu non-empty, so the stub's item check passes.
    ASSERT_TRUE(presetFolder.getFile().getChildFile("Init.vornpreset").replaceWithText("<TARVIK/>"));
    processor->presetLocation = presetFolder.getFile().getFullPathName();
    presetButton->setState(juce::Button::buttonDown);
    window.buttonClicked(presetButton);
    // The count is three: two plug-in menus, then this preset menu.
    ASSERT_EQ(menusShown, 3);
    expectOptions(presetButton, 145, 23, 8);

    // Dismissed: nothing but the button's look.
    pendingChoice(0);
    EXPECT_EQ(presetButton->getState(), juce::Button::buttonNormal);
    EXPECT_TRUE(processor->currentPresetPath.isEmpty());
    presetFolder.getFile().deleteRecursively();

    // The host closes the editor while the menu is open; the late choice touches nothing.
    window.setSize(900, 700);
    window.buttonClicked(menuButton);
    closeEditor();
    // This choice comes after the editor is gone. The processor's size staying at 900 shows the
    // late callback resized nothing.
    pendingChoice(static_cast<int>(PluginMenuCommand::cmdResetWindowSize));
    EXPECT_EQ(processor->getWindowSize().width, 900);
}
