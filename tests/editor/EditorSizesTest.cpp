// The whole editor painted at the smallest, the default and the largest window size: every panel
// and widget draws without a framework assertion (the Debug run fails a test on any), and the
// painted window is the size asked for, with the window background where the title bar lies.

#include "EditorTestHelpers.h"

using namespace editortest;

namespace
{
using EditorSizesTest = EditorFixture;

struct SizeCase
{
    int width;
    int height;
};
} // namespace

TEST_F(EditorSizesTest, PaintsEveryControlAtTheSmallestDefaultAndLargestSize)
{
    auto& window = openEditor();
    for (const auto size : {SizeCase{324, 252}, SizeCase{810, 630}, SizeCase{4050, 3150}})
    {
        window.setSize(size.width, size.height);
        flushMessages();
        const auto image = window.createComponentSnapshot(window.getLocalBounds());
        ASSERT_EQ(image.getWidth(), size.width);
        ASSERT_EQ(image.getHeight(), size.height);
        // Left of the title, above the panels: the window's own background.
        EXPECT_EQ(image.getPixelAt(size.width / 200 + 2, size.height / 200 + 1), juce::Colour(0xff1a1a1a))
            << size.width << " by " << size.height;
    }
}
