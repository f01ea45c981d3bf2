#include "SectionPanelTestHelpers.h"

#include "editor/Tarvik_Gui_VcfPanel.h"

using namespace editortest;

namespace
{
using Bounds = juce::Rectangle<int>;

struct Knob
{
    const char* name;
    const char* parameter;
    double doubleClickValue;
    bool detent; // snaps 0.49..0.51 (exclusive) to 0.5
    const char* suffix;
};

const Knob knobs[] = {
    {"Freq", "vcf_cf", 1.0, false, ""},         {"Reso", "vcf_reso", 0.0, false, ""},
    {"MOD", "vcf_mod", 0.5, true, "circle2"},   {"FILTER", "vcf_lphp", 0.0, false, "circle2"},
    {"Vco1", "vcf_vco1", 0.5, true, "circle2"}, // 0.5 although the level's default is 1
    {"Vco2", "vcf_vco2", 0.5, true, "circle2"}, {"Sub", "vcf_sub", 0.5, false, "circle2"},
};

class VcfPanelTest : public EditorFixture
{
protected:
    juce::AudioProcessorValueTreeState& state() { return processor->getValueTreeState(); }
    Tarvik_Gui_VcfPanel& panel() { return sectionPanel<Tarvik_Gui_VcfPanel>(*editor); }
    juce::Slider& knob(const char* name) { return *findControl<juce::Slider>(panel(), name); }
    // The row's invisible slider is the panel's only unnamed slider.
    juce::Slider& selector() { return *findControl<juce::Slider>(panel(), ""); }
    juce::Button& bandPass() { return *findControl<juce::Button>(panel(), "", "vcf_bpSwitch"); }
    std::vector<juce::TextButton*> sourceButtons()
    {
        return findByName<juce::TextButton>(panel(), "Filter Mod Source");
    }
};
} // namespace

TEST_F(VcfPanelTest, EachControlMovesItsOwnParameterAndFollowsIt)
{
    openEditor();
    for (const auto& k : knobs)
    {
        SCOPED_TRACE(k.parameter);
        auto& control = knob(k.name);
        EXPECT_EQ(control.getTextValueSuffix(), k.suffix);
        setFromHost(state(), k.parameter, 0.25f);
        EXPECT_EQ(control.getValue(), 0.25);
        const auto before = allParameterValues(*processor);
        dragKnob(control, 40.0f);
        EXPECT_EQ(changedParameters(*processor, before, allParameterValues(*processor)),
                  juce::StringArray(k.parameter));
        EXPECT_EQ(static_cast<double>(valueInRange(state(), k.parameter)), control.getValue());
    }

    // The source row (the parameter steps by 1).
    setFromHost(state(), "vcf_modSource", 1.0f);
    EXPECT_EQ(selector().getValue(), 1.0);
    auto before = allParameterValues(*processor);
    clickRow(selector(), 0.1f);
    EXPECT_EQ(changedParameters(*processor, before, allParameterValues(*processor)),
              juce::StringArray("vcf_modSource"));
    EXPECT_EQ(valueInRange(state(), "vcf_modSource"), 0.0f);

    // The band-pass switch.
    setFromHost(state(), "vcf_bpSwitch", 1.0f);
    EXPECT_TRUE(bandPass().getToggleState());
    setFromHost(state(), "vcf_bpSwitch", 0.0f);
    EXPECT_FALSE(bandPass().getToggleState());
    before = allParameterValues(*processor);
    clickMouse(bandPass(), bandPass().getLocalBounds().getCentre().toFloat());
    EXPECT_EQ(changedParameters(*processor, before, allParameterValues(*processor)),
              juce::StringArray("vcf_bpSwitch"));
    EXPECT_EQ(valueInRange(state(), "vcf_bpSwitch"), 1.0f);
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
                           expectControlsShowTheirParameters(state(), controls, step);
                           const size_t lit = valueInRange(state(), "vcf_modSource") == 0.0f ? 0 : 1;
                           auto buttons = sourceButtons();
                           EXPECT_TRUE(runMessageLoopUntil([&] { return buttons.at(lit)->getToggleState(); }))
                               << step;
                       });
}

TEST_F(VcfPanelTest, DoubleClickValues)
{
    openEditor();
    for (const auto& k : knobs)
    {
        auto& control = knob(k.name);
        EXPECT_EQ(control.getDoubleClickReturnValue(), k.doubleClickValue) << k.name;
        setFromHost(state(), k.parameter, k.doubleClickValue > 0.6 ? 0.2f : 0.8f);
        doubleClick(control);
        EXPECT_EQ(valueInRange(state(), k.parameter), static_cast<float>(k.doubleClickValue)) << k.name;
    }
    // The row returns to its parameter's default.
    setFromHost(state(), "vcf_modSource", 1.0f);
    doubleClick(selector());
    EXPECT_EQ(valueInRange(state(), "vcf_modSource"), 0.0f);
}

TEST_F(VcfPanelTest, CentreDetentOnlyOnModulationAndOscillatorLevels)
{
    openEditor();
    for (const auto& k : knobs)
    {
        // From 0.25, 61 pixels of a 250-pixel span reach 0.494.
        setFromHost(state(), k.parameter, 0.25f);
        dragKnob(knob(k.name), 61.0f);
        EXPECT_EQ(valueInRange(state(), k.parameter), k.detent ? 0.5f : 0.494f) << k.name;
    }
}

TEST_F(VcfPanelTest, SelectorRowChoosesByClickAndShowsTheValue)
{
    makeProcessor();
    // A panel of its own: no button is lit before the timer's first tick.
    Tarvik_Gui_VcfPanel standalone(state(), "ENV2", "LFO");
    auto standaloneButtons = findByName<juce::TextButton>(standalone, "Filter Mod Source");
    ASSERT_EQ(standaloneButtons.size(), 2u);
    EXPECT_FALSE(standaloneButtons[0]->getToggleState());
    EXPECT_FALSE(standaloneButtons[1]->getToggleState());
    EXPECT_TRUE(runMessageLoopUntil([&] { return standaloneButtons[0]->getToggleState(); }));
    EXPECT_FALSE(standaloneButtons[1]->getToggleState());

    openEditor();
    auto buttons = sourceButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getButtonText(), "ENV2");
    EXPECT_EQ(buttons[1]->getButtonText(), "LFO");
    const auto lit = [&](size_t index)
    {
        return runMessageLoopUntil(
            [&] { return buttons[index]->getToggleState() && !buttons[1 - index]->getToggleState(); });
    };
    auto& row = selector();
    struct Step
    {
        float fraction; // a click at this fraction of the row's width, or a host value when negative
        float hostValue;
        float expected;
        size_t litButton;
    };
    const Step steps[] = {
        {0.9f, 0.0f, 1.0f, 1}, {0.1f, 0.0f, 0.0f, 0},  {0.6f, 0.0f, 1.0f, 1},
        {0.4f, 0.0f, 0.0f, 0}, {-1.0f, 1.0f, 1.0f, 1}, {-1.0f, 0.0f, 0.0f, 0},
    };
    for (const auto& step : steps)
    {
        if (step.fraction >= 0.0f)
            clickRow(row, step.fraction);
        else
            setFromHost(state(), "vcf_modSource", step.hostValue);
        EXPECT_EQ(valueInRange(state(), "vcf_modSource"), step.expected) << step.fraction;
        EXPECT_TRUE(lit(step.litButton)) << step.fraction;
    }
    for (auto* button : buttons)
        EXPECT_EQ(panel().getComponentAt(button->getBounds().getCentre()), &row);
    EXPECT_EQ(buttons[0]->getRadioGroupId(), 1113);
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
    EXPECT_EQ(selector().getBounds(), Bounds(27, 214, 92, 15));
    EXPECT_EQ(bandPass().getBounds(), Bounds(201, 214, 44, 15));
    auto titles = findAll<juce::Label>(panel(), [](juce::Label& l) { return l.getText() == "VCF"; });
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->getBounds(), Bounds(111, 8, 82, 25));
}
