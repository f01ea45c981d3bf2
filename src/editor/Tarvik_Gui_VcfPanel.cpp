/*
 * Builds the filter panel's controls, binds each one to its parameter through the shared
 * attachment owner, and places them as fractions of the panel's size. The two modulation-source
 * buttons take no clicks. The horizontal selector slider laid over them holds the parameter, and a
 * 100 ms timer reads that slider and toggles the matching button. The constructor must finish its
 * attachments before it resets the double-click values. resized must place the upper knobs before
 * the ones it centres under them.
 */
#include "editor/Tarvik_Gui_VcfPanel.h"

namespace
{
using Proportions = Tarvik_Gui_base::Proportions;

constexpr int selectorTimerPeriodMs = 100;
// Both source buttons share this radio group, so toggling one on turns the other off.
constexpr int selectorRadioGroup = 1113;

// Layout, in proportions of the panel's width (x, width) and height (y, height).
constexpr float bigKnobSize = 0.32f;   // cutoff and resonance
constexpr float smallKnobSize = 0.21f; // the other five
constexpr float bigKnobY = 0.12f, cutoffX = 0.08f, resonanceX = 0.57f;
constexpr float middleRowY = 0.47f;
constexpr float bottomRowY = 0.77f, vco1LevelX = 0.1f, vco2LevelCentre = 0.5f, subLevelX = 0.7f;
constexpr Proportions firstButtonBounds{0.09f, 0.7f, 0.1453f, 0.05f};
constexpr float buttonGap = 0.01f;
constexpr Proportions selectorBounds{0.09f, 0.7f, 0.3f, 0.05f};
constexpr float titleY = 0.025f, titleWidth = 0.2703f, titleHeight = 0.0805f;
} // namespace

Tarvik_Gui_VcfPanel::Tarvik_Gui_VcfPanel(juce::AudioProcessorValueTreeState& state,
                                         const juce::String& firstSourceText,
                                         const juce::String& secondSourceText)
{
    setUpTitle(title, "VCF");
    addAndMakeVisible(title);

    // One row of the table below drives the loop that creates, styles and binds each knob, and the
    // later loop that sets its double-click value.
    struct KnobSetting
    {
        juce::Slider& knob;
        const char* caption;
        juce::LookAndFeel& lookAndFeel;
        KnobTag tag;
        const char* parameter;
        double doubleClickValue;
    };
    const KnobSetting knobs[] = {
        {cutoffKnob, "Freq", lafKnob1, KnobTag::none, "vcf_cf", 1.0},
        {resonanceKnob, "Reso", lafKnob1, KnobTag::none, "vcf_reso", 0.0},
        {modDepthKnob, "MOD", lafKnob1Bipolar, KnobTag::circle2, "vcf_mod", 0.5},
        {filterOutputKnob, "FILTER", lafKnob1, KnobTag::circle2, "vcf_lphp", 0.0},
        // 0.5, although the level's default is 1
        {vco1LevelKnob, "Vco1", lafKnob1Bipolar, KnobTag::circle2, "vcf_vco1", 0.5},
        {vco2LevelKnob, "Vco2", lafKnob1Bipolar, KnobTag::circle2, "vcf_vco2", 0.5},
        {subLevelKnob, "Sub", lafKnob1Bipolar, KnobTag::circle2, "vcf_sub", 0.5},
    };
    for (const auto& setting : knobs)
    {
        addAndMakeVisible(setting.knob);
        setUpKnob(setting.knob, setting.lookAndFeel, setting.caption, setting.tag);
        attachments.attach(state, setting.parameter, setting.knob);
    }

    const juce::String sourceTexts[] = {firstSourceText, secondSourceText};
    // Index i of sourceTexts labels sourceButtons[i], and both arrays hold two entries.
    for (size_t i = 0; i < sourceButtons.size(); ++i)
    {
        setUpSelectorButton(sourceButtons[i], "Filter Mod Source", sourceTexts[i], selectorRadioGroup);
        addAndMakeVisible(sourceButtons[i]);
    }

    // It is added after the buttons, so it lies on top of them and receives the clicks they
    // ignore.
    setUpSelectorSlider(sourceSelector, {});
    addAndMakeVisible(sourceSelector);
    attachments.attach(state, "vcf_modSource", sourceSelector);

    addAndMakeVisible(bandPassButton);
    setUpSwitch(bandPassButton, lafSynthPanelFlatButton, juce::translate("BP"));
    bandPassButton.setComponentID("vcf_bpSwitch");
    attachments.attach(state, "vcf_bpSwitch", bandPassButton);

    // After the attachments, which set each knob's return value to its parameter's default.
    for (const auto& setting : knobs)
        setting.knob.setDoubleClickReturnValue(true, setting.doubleClickValue);

    setOpaque(true);
    // Because lastShownSelectorIndex starts at -1, the first tick can show a choice of 0 or 1
    // straight away.
    startTimer(selectorTimerPeriodMs);
}

Tarvik_Gui_VcfPanel::~Tarvik_Gui_VcfPanel()
{
    // The timer stops before the attachments go, so no callback reads the selector while the panel
    // is being torn down.
    stopTimer();
    // The bindings are dropped while every bound control still exists.
    attachments.clear();
}

void Tarvik_Gui_VcfPanel::paint(juce::Graphics& g)
{
    paintFrame(g);
}

void Tarvik_Gui_VcfPanel::resized()
{
    const int big = proportionOfWidth(bigKnobSize);
    const int small = proportionOfWidth(smallKnobSize);
    const auto square = [](int x, int y, int side) { return juce::Rectangle<int>(x, y, side, side); };
    // This reads the bounds of the given knob, so that knob must already be placed. For a panel
    // 300 pixels wide, big is 96 and small is 63. The cutoff knob then starts at x 24, and the
    // mod-depth knob at 24 + 48 - 31 = 41.
    const auto centredUnder = [&](const juce::Component& above, int y)
    { return square(above.getX() + above.getWidth() / 2 - small / 2, y, small); };

    cutoffKnob.setBounds(square(proportionOfWidth(cutoffX), proportionOfHeight(bigKnobY), big));
    resonanceKnob.setBounds(square(proportionOfWidth(resonanceX), proportionOfHeight(bigKnobY), big));
    modDepthKnob.setBounds(centredUnder(cutoffKnob, proportionOfHeight(middleRowY)));
    filterOutputKnob.setBounds(centredUnder(resonanceKnob, proportionOfHeight(middleRowY)));

    const int bottomY = proportionOfHeight(bottomRowY);
    vco1LevelKnob.setBounds(square(proportionOfWidth(vco1LevelX), bottomY, small));
    // The middle bottom knob is centred on half the width instead of starting at a proportion like
    // its neighbours.
    vco2LevelKnob.setBounds(square(proportionOfWidth(vco2LevelCentre) - small / 2, bottomY, small));
    subLevelKnob.setBounds(square(proportionOfWidth(subLevelX), bottomY, small));

    const auto firstButton = proportionalBounds(firstButtonBounds);
    sourceButtons[0].setBounds(firstButton);
    // The second button sits on the same row, one button width plus a gap to the right of the
    // first.
    sourceButtons[1].setBounds(
        firstButton.translated(firstButton.getWidth() + proportionOfWidth(buttonGap), 0));
    sourceSelector.setBounds(proportionalBounds(selectorBounds));
    // The band-pass switch reuses the first button's row and size but is centred under
    // filterOutputKnob, so that knob must be placed before this line.
    bandPassButton.setBounds(firstButton.withX(filterOutputKnob.getX() + filterOutputKnob.getWidth() / 2 -
                                               firstButton.getWidth() / 2));

    const int titleW = proportionOfWidth(titleWidth);
    title.setBounds(getWidth() / 2 - titleW / 2, proportionOfHeight(titleY), titleW,
                    proportionOfHeight(titleHeight));
}

void Tarvik_Gui_VcfPanel::timerCallback()
{
    // showSelectorChoice toggles a button only when the index differs from the one last shown.
    showSelectorChoice(choiceOfTwo(sourceSelector.getValue()), lastShownSelectorIndex,
                       {&sourceButtons[0], &sourceButtons[1]});
}
