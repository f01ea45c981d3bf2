/*
 * Checks that each envelope section panel binds its four knobs to that envelope's parameters,
 * resets three of them on double-click, shows the matching title and places its controls at the
 * 810 by 630 size. The shared fixture opens the editor and picks a panel by index, and the helpers
 * compare it against the row tables built below.
 */
#include "SectionPanelTestHelpers.h"

using namespace editortest;

namespace
{
// Row 0 holds the first envelope's parameter IDs and row 1 the second's, in the order Attack,
// Decay, Sustain, Velo; the helpers below index it with the envelope number, so only 0 and 1 are
// valid.
const char* const envelopeIDs[2][4] = {{"env1_atk", "env1_dec", "env1_sus", "env1_velo"},
                                       {"env2_atk", "env2_dec", "env2_sus", "env2_velo"}};

std::vector<BindingRow> envelopeBindings(size_t envelope)
{
    const auto& ids = envelopeIDs[envelope];
    return {{{"Attack"}, ids[0], 0.8f, 0.25f},
            {{"Decay"}, ids[1], 0.1f, 0.75f},
            {{"Sustain"}, ids[2], 0.3f, 0.6f},
            {{"Velo"}, ids[3], 1.0f, 0.0f}};
}

// Velo has no row here, so its double-click behaviour is not checked.
std::vector<DoubleClickRow> envelopeDoubleClicks(size_t envelope)
{
    const auto& ids = envelopeIDs[envelope];
    // The sustain returns to 0.5, not to its default 0.9.
    return {{{"Attack"}, ids[0], 0.0}, {{"Decay"}, ids[1], 0.5}, {{"Sustain"}, ids[2], 0.5}};
}

juce::String titleOf(juce::Component& panel)
{
    // Any count other than exactly one label yields a marker string that no expected title equals,
    // so a missing or extra label fails the comparison instead of reading a wrong label.
    auto labels = findAll<juce::Label>(panel, [](auto&) { return true; });
    return labels.size() == 1 ? labels.front()->getText() : juce::String("(not one label)");
}
} // namespace

using EnvPanelTest = EditorFixture;

TEST_F(EnvPanelTest, BothPanelsBindTheirEnvelope)
{
    auto& window = openEditor();
    for (size_t envelope = 0; envelope < 2; ++envelope)
    {
        // Tags any failure with envelope 1 or 2, since both passes run identical checks.
        SCOPED_TRACE("envelope " + juce::String(static_cast<int>(envelope) + 1));
        auto& panel = sectionPanel<Tarvik_Gui_EnvPanel>(window, envelope);
        expectBindings(*processor, panel, envelopeBindings(envelope));
        expectDoubleClickValues(*processor, panel, envelopeDoubleClicks(envelope));
    }
    EXPECT_EQ(titleOf(sectionPanel<Tarvik_Gui_EnvPanel>(window, 0)), "ENV1");
    EXPECT_EQ(titleOf(sectionPanel<Tarvik_Gui_EnvPanel>(window, 1)), "ENV2");
}

TEST_F(EnvPanelTest, AnotherPanelIdBindsTheSecondEnvelopeUntitled)
{
    auto& owner = makeProcessor();
    // A panel built directly with an ID other than env1 or env2, here env3, gets an empty title
    // yet binds the same parameters as the second envelope, as the index-1 row table shows.
    Tarvik_Gui_EnvPanel panel(owner.getValueTreeState(), "env3");
    // Gives the panel the size an envelope section has in the 810 by 630 layout before its
    // children are inspected.
    panel.setSize(219, 113);
    EXPECT_EQ(titleOf(panel), "");
    expectBindings(owner, panel, envelopeBindings(1));
}

TEST_F(EnvPanelTest, LayoutAt810By630)
{
    auto& window = openEditor();
    const std::vector<BoundsRow> rows = {
        {{"Attack"}, {4, 40, 66, 66}},
        {{"Decay"}, {77, 40, 66, 66}},
        {{"Sustain"}, {150, 40, 66, 66}},
        {{"Velo"}, {158, 8, 53, 27}},
    };
    for (size_t envelope = 0; envelope < 2; ++envelope)
    {
        auto& panel = sectionPanel<Tarvik_Gui_EnvPanel>(window, envelope);
        // One table serves both panels because child bounds are relative to their own panel.
        expectBounds(panel, rows);
        auto labels = findAll<juce::Label>(panel, [](auto&) { return true; });
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels.front()->getBounds(), juce::Rectangle<int>(68, 8, 83, 24));
    }
}
