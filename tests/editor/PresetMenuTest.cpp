// The preset menu's folder scan and the preset arrows' stepping, on folders built for each test.

#include "PresetTestHelpers.h"

#include "editor/Quorbel_PluginMenuPresetHandler.h"

using namespace presettest;

namespace
{
class PresetMenuTest : public ::testing::Test
{
protected:
    juce::String menuOf(const juce::String& folder) { return describe(handler.buildPresetMenu(folder)); }

    ScratchFolder presets;
    Quorbel_PluginMenuPresetHandler handler;
};

using Step = Quorbel_PluginMenuPresetHandler::PresetStep;

TEST_F(PresetMenuTest, EverySubfolderIsATopLevelSubmenuBeforeTheFoldersOwnPresets)
{
    presets.write("Init.vornpreset");
    presets.write("Bass/Acid.vornpreset");
    presets.write("Bass/Old/Wobble.vornpreset");

    EXPECT_EQ(menuOf(presets.path()), "Bass{Acid=1} Old{Wobble=2} Init=3");
    EXPECT_EQ(relativePaths(handler.presetFiles, presets.root),
              "Bass/Acid.vornpreset Bass/Old/Wobble.vornpreset Init.vornpreset");

    // Every opening scans again from an empty list.
    presets.write("Bass/Old/Wobble.vornpreset").deleteFile();
    EXPECT_EQ(menuOf(presets.path()), "Bass{Acid=1} Old(off){} Init=2");
    EXPECT_EQ(handler.presetFiles.size(), 2);
}

TEST_F(PresetMenuTest, HiddenFilesAreListedOnlyInSubfoldersAndHiddenFoldersNever)
{
    presets.write("Lead.vornpreset");
    presets.write(".Secret.vornpreset");
    presets.write("Pads/.Soft.vornpreset");
    presets.write("Pads/Warm.vornpreset");
    presets.write(".Hidden/Lost.vornpreset");
    presets.write(".Hidden/Deeper/Lost.vornpreset");
    // Not presets: another extension, the extension alone inside a name, a folder with it.
    presets.write("notes.txt");
    presets.write("Pads/Warm.vornpreset.bak");
    presets.folder("Folder.vornpreset");
    presets.folder("Empty");

    EXPECT_EQ(menuOf(presets.path()), "Empty(off){} Folder.vornpreset(off){} Pads{.Soft=1 Warm=2} Lead=3");
}

TEST_F(PresetMenuTest, ExtensionMatchesInAnyCase)
{
    presets.write("BASS.VORNPRESET");
    presets.write("Keys/Organ.VornPreset");
    EXPECT_EQ(menuOf(presets.path()), "Keys{Organ=1} BASS=2");
}

TEST_F(PresetMenuTest, SortedByFullPathWithLettersFoldedToUpperCase)
{
    // Upper-case folding puts "B" (0x42) before "_" (0x5f); "b" (0x62) would come after it.
    for (const char* name : {"A_b", "Ab", "apple", "Banana", "cherry"})
        presets.write(juce::String(name) + ".vornpreset");
    presets.write("A_b/x.vornpreset");
    presets.write("Ab/y.vornpreset");
    // Two subfolders of one name at different places give two submenus of that name.
    presets.write("X/Pads/p1.vornpreset");
    presets.write("Y/Pads/p2.vornpreset");
    presets.write("Y/z.vornpreset");

    EXPECT_EQ(menuOf(presets.path()), "Ab{y=1} A_b{x=2} X(off){} Pads{p1=3} Y{z=4} Pads{p2=5} "
                                      "Ab=6 apple=7 A_b=8 Banana=9 cherry=10");
}

TEST_F(PresetMenuTest, NoFolderGivesAnEmptyMenu)
{
    presets.write("Init.vornpreset");
    for (const auto& folder :
         {juce::String(), presets.root.getChildFile("missing").getFullPathName(),
          presets.root.getChildFile("Init.vornpreset").getFullPathName(), juce::String("relative/presets")})
    {
        handler.presetFiles.add(presets.root);
        EXPECT_EQ(menuOf(folder), "") << folder;
        EXPECT_TRUE(handler.presetFiles.isEmpty()) << folder;
    }
}

// Three presets a, b, c directly in the folder.
class PresetArrowTest : public PresetMenuTest
{
protected:
    void SetUp() override
    {
        for (const char* name : {"a", "b", "c"})
            files.add(presets.write(juce::String(name) + ".vornpreset"));
    }

    int step(Step direction, const juce::String& current)
    {
        return handler.stepPreset(direction, current, presets.path());
    }

    juce::String pathOf(int index) const { return files[index].getFullPathName(); }

    juce::Array<juce::File> files;
};

TEST_F(PresetArrowTest, StepsWrapAroundBothWays)
{
    EXPECT_EQ(step(Step::next, pathOf(1)), 3);
    EXPECT_EQ(handler.currentPresetIndex, 2);
    EXPECT_EQ(step(Step::next, pathOf(2)), 1);
    EXPECT_EQ(step(Step::previous, pathOf(0)), 3);
    EXPECT_EQ(step(Step::previous, pathOf(2)), 2);
    // The list is the one the step scanned.
    EXPECT_EQ(relativePaths(handler.presetFiles, presets.root), "a.vornpreset b.vornpreset c.vornpreset");
}

TEST_F(PresetArrowTest, NoCurrentPathOrNoPresetsDoNothing)
{
    EXPECT_EQ(step(Step::next, {}), 0);
    EXPECT_EQ(step(Step::previous, {}), 0);
    EXPECT_EQ(handler.currentPresetIndex, -1);

    ScratchFolder empty;
    EXPECT_EQ(handler.stepPreset(Step::next, pathOf(0), empty.path()), 0);
    EXPECT_EQ(handler.currentPresetIndex, -1);
}

TEST_F(PresetArrowTest, CurrentFileOutsideTheListStepsFromTheRememberedPosition)
{
    const auto elsewhere = presets.write("../elsewhere.vornpreset").getFullPathName();
    // Nothing remembered yet: next gives the first, previous the last.
    EXPECT_EQ(step(Step::next, elsewhere), 1);
    Quorbel_PluginMenuPresetHandler fresh;
    EXPECT_EQ(fresh.stepPreset(Step::previous, elsewhere, presets.path()), 3);

    EXPECT_EQ(step(Step::next, pathOf(0)), 2);
    EXPECT_EQ(step(Step::next, elsewhere), 3);
    EXPECT_EQ(step(Step::next, elsewhere), 1);
    // The path compares exactly, letter case included.
    EXPECT_EQ(step(Step::next, pathOf(2).toUpperCase()), 2);
    presets.root.getSiblingFile("elsewhere.vornpreset").deleteFile();
}

TEST_F(PresetArrowTest, RememberedPositionPastTheEndIsBroughtBackIntoTheList)
{
    EXPECT_EQ(step(Step::previous, pathOf(0)), 3);
    ASSERT_EQ(handler.currentPresetIndex, 2);
    files[1].deleteFile();
    files[2].deleteFile();

    // Only a.vornpreset is left, and the current file c is gone: every arrow reaches a.
    EXPECT_EQ(step(Step::previous, pathOf(2)), 1);
    EXPECT_EQ(step(Step::previous, pathOf(2)), 1);
    EXPECT_EQ(step(Step::next, pathOf(2)), 1);
}
} // namespace
