/*
 * Checks the filter section panel: seven rotary knobs, a two-button modulation source row over an
 * invisible slider, and a band-pass switch, each bound to a "vcf_" parameter. The knobs table
 * drives most tests, giving each knob's parameter, double-click value, detent and text suffix. The
 * fixture's helpers find controls inside the editor's panel by name or component ID. One test also
 * builds a standalone panel to see the row before any timer tick.
 */
#include "SectionPanelTestHelpers.h"

#include "editor/Tarvik_Gui_VcfPanel.h"

using namespace editortest;

namespace
{
using Bounds = juce::Rectangle<int>;

// One row per knob: its name, the parameter it binds, the value a double-click should give,
// whether a drag snaps to the centre, and its expected text-value suffix.
struct Knob
{
    const char* name;
    const char* parameter;
    double doubleClickValue;
    bool detent; // snaps 0.49..0.51 (exclusive) to 0.5
    const char* suffix;
};

// Freq and Reso have no suffix while the five smaller knobs use "circle2"; only MOD, Vco1 and Vco2
// snap, so Sub double-clicks to 0.5 without a detent.
const Knob knobs[] = {
    {"Freq", "vcf_cf", 1.0, false, ""},         {"Reso", "vcf_reso", 0.0, false, ""},
    {"MOD", "vcf_mod", 0.5, true, "circle2"},   {"FILTER", "vcf_lphp", 0.0, false, "circle2"},
    {"Vco1", "vcf_vco1", 0.5, true, "circle2"}, // 0.5 although the level's default is 1
    {"Vco2", "vcf_vco2", 0.5, true, "circle2"}, {"Sub", "vcf_sub", 0.5, false, "circle2"},
};

class VcfPanelTest : public EditorFixture
{
protected:
    Tarvik_Gui_VcfPanel& panel() { return sectionPanel<Tarvik_Gui_VcfPanel>(*editor); }
    juce::Slider& knob(const char* name) { return control<juce::Slider>(panel(), {name}); }
    // The row's invisible slider is the panel's only unnamed slider.
    juce::Slider& selector() { return control<juce::Slider>(panel(), {""}); }
    // The switch is found by its component ID, which equals its parameter ID.
    juce::Button& bandPass() { return controlWithID<juce::Button>(panel(), "vcf_bpSwitch"); }
    std::vector<juce::Button*> sourceButtons()
    {
        // Both source buttons share one name, so the row is every button with that name, in child
        // order.
        return findByName<juce::Button>(panel(), "Filter Mod Source");
    }
};
} // namespace

TEST_F(VcfPanelTest, EachControlMovesItsOwnParameterAndFollowsIt)
{
    openEditor();
    std::vector<BindingRow> rows;
    for (const auto& k : knobs)
    {
        EXPECT_EQ(knob(k.name).getTextValueSuffix(), k.suffix) << k.name;
        rows.push_back({{k.name}, k.parameter, 0.25f, 0.41f});
    }
    expectBindings(*processor, panel(), rows);
    // The source row (the parameter steps by 1) and the band-pass switch.
    expectBinding(*processor, selector(), "vcf_modSource", 1.0f, 0.0f);
    expectBinding(*processor, bandPass(), "vcf_bpSwitch", 1.0f, 0.0f);
    // Checked in both directions, so the switch must follow the parameter off as well as on.
    expectBinding(*processor, bandPass(), "vcf_bpSwitch", 0.0f, 1.0f);
    EXPECT_EQ(bandPass().getButtonText(), "BP");
}

TEST_F(VcfPanelTest, ControlsFollowTheProgramsOwnChanges)
{
    openEditor();
    std::vector<BoundControl> controls{{&selector(), "vcf_modSource"}, {&bandPass(), "vcf_bpSwitch"}};
    for (const auto& k : knobs)
        controls.push_back({&knob(k.name), k.parameter});
    makeProgramChanges(*processor,
                       [&](const char* step)
                       {
                           expectControlsShowTheirParameters(*processor, controls, step);
                           // Any source value other than exactly 0 lights the second button.
                           const int lit = valueInRange(*processor, "vcf_modSource") == 0.0f ? 0 : 1;
                           EXPECT_TRUE(rowLights(sourceButtons(), lit)) << step;
                       });
}

TEST_F(VcfPanelTest, DoubleClickValues)
{
    openEditor();
    std::vector<DoubleClickRow> rows;
    for (const auto& k : knobs)
        rows.push_back({{k.name}, k.parameter, k.doubleClickValue});
    expectDoubleClickValues(*processor, panel(), rows);
    // The row returns to its parameter's default.
    expectDoubleClickValue(*processor, selector(), "vcf_modSource", 0.0);
}

TEST_F(VcfPanelTest, CentreDetentOnlyOnModulationAndOscillatorLevels)
{
    openEditor();
    for (const auto& k : knobs)
    {
        // From 0.25, 61 pixels of a 250-pixel span reach 0.494.
        setFromHost(*processor, k.parameter, 0.25f);
        dragKnob(knob(k.name), 61.0f);
        // Only detent knobs end on 0.5, because 0.494 lies inside the open interval 0.49 to 0.51;
        // the others keep 0.494.
        EXPECT_EQ(valueInRange(*processor, k.parameter), k.detent ? 0.5f : 0.494f) << k.name;
    }
}

TEST_F(VcfPanelTest, SelectorRowChoosesByClickAndShowsTheValue)
{
    makeProcessor();
    // A panel of its own: no button is lit before the timer's first tick.
    Tarvik_Gui_VcfPanel standalone(processor->getValueTreeState(), "ENV2", "LFO");
    auto standaloneButtons = findByName<juce::Button>(standalone, "Filter Mod Source");
    // Asserted first so rowLights never runs on a row of the wrong size.
    ASSERT_EQ(standaloneButtons.size(), 2u);
    EXPECT_TRUE(rowLights(standaloneButtons, -1, 0));
    EXPECT_TRUE(rowLights(standaloneButtons, 0));

    openEditor();
    const SelectorRow row{selector(), sourceButtons(), {"ENV2", "LFO"}, 1113, "vcf_modSource"};
    expectSelectorRowShape(panel(), row);
    // The last field of each step is the button expected lit; click steps on either side of the
    // middle, 0.6 and 0.4, pick the second and first button, and the -1 steps drive the value from
    // the host.
    expectSelectorSteps(*processor, row,
                        {
                            {0.9f, 0.0f, 1.0f, 1},
                            {0.1f, 0.0f, 0.0f, 0},
                            {0.6f, 0.0f, 1.0f, 1},
                            {0.4f, 0.0f, 0.0f, 0},
                            {-1.0f, 1.0f, 1.0f, 1},
                            {-1.0f, 0.0f, 0.0f, 0},
                        });
}

TEST_F(VcfPanelTest, LayoutAt810By630)
{
    openEditor();
    EXPECT_EQ(panel().getBounds(), Bounds(488, 46, 305, 306));
    const std::pair<const char*, Bounds> knobBounds[] = {
        {"Freq", {24, 37, 98, 98}},     {"Reso", {174, 37, 98, 98}}, {"MOD", {41, 144, 64, 64}},
        {"FILTER", {191, 144, 64, 64}}, {"Vco1", {30, 236, 64, 64}}, {"Vco2", {120, 236, 64, 64}},
        {"Sub", {214, 236, 64, 64}},
    };
    for (const auto& [name, bounds] : knobBounds)
        EXPECT_EQ(knob(name).getBounds(), bounds) << name;
    auto buttons = sourceButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getBounds(), Bounds(27, 214, 44, 15));
    EXPECT_EQ(buttons[1]->getBounds(), Bounds(74, 214, 44, 15));
    // The invisible selector spans both buttons: x 27 to 119 covers 27 to 71 and 74 to 118,
    // including the 3-pixel gap.
    EXPECT_EQ(selector().getBounds(), Bounds(27, 214, 92, 15));
    EXPECT_EQ(bandPass().getBounds(), Bounds(201, 214, 44, 15));
    // The title is the one label reading "VCF", and exactly one must exist.
    auto titles = findAll<juce::Label>(panel(), [](juce::Label& l) { return l.getText() == "VCF"; });
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->getBounds(), Bounds(111, 8, 82, 25));
}
