// How the section panels set up their controls: the look-and-feel that draws each (one of the
// panel's own widget look-and-feels, or, for the read-outs, the editor's default), the knobs'
// style, the switches' text colour, the read-outs and the timers that light the selector rows.

#include "SectionPanelTestHelpers.h"

#include "editor/Tarvik_Gui_DelayPanel.h"
#include "editor/Tarvik_Gui_LfoPanel.h"
#include "editor/Tarvik_Gui_VcfPanel.h"
#include "editor/Tarvik_Gui_VcoPanel.h"
#include "lookandfeel/CustomLookAndFeel_dial1.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <typeindex>

using namespace editortest;

namespace
{
// One expected drawing: the control found, the look-and-feel class it must report, and a text that
// names the row in failure messages.
struct LookAndFeelRow
{
    // May be null when labelWhere finds no matching label; the final loop asserts it is non-null
    // before reading its look-and-feel.
    juce::Component* control;
    // Compared with the type_index of the control's getLookAndFeel() result, so the object's exact
    // dynamic class must match; a subclass of the expected class would fail.
    std::type_index lookAndFeel;
    juce::String what;
};

// A label of the panel by its text (titles and read-outs have no name).
juce::Label* labelWhere(juce::Component& panel, std::function<bool(const juce::String&)> test)
{
    // Searches the panel's labels for those whose current text passes the test, so a read-out is
    // found by its unit, whatever the number shown.
    auto found = findAll<juce::Label>(panel, [&](juce::Label& l) { return test(l.getText()); });
    // A count other than one is recorded as a failure without stopping the test. With several
    // matches the first is still returned, and with none the result is null.
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? nullptr : found.front();
}

juce::Label* labelWithText(juce::Component& panel, const juce::String& text)
{
    // Exact, case-sensitive match on the whole text.
    return labelWhere(panel, [&](const juce::String& t) { return t == text; });
}

template <typename LookAndFeel> std::type_index drawnBy()
{
    // typeid of a type yields a static type_index. Rows compare it with typeid of a polymorphic
    // reference, which gives the dynamic class at run time.
    return std::type_index(typeid(LookAndFeel));
}

// Each control of a panel found by name (every one of that name) and the look-and-feel it must use.
void addByName(std::vector<LookAndFeelRow>& rows, juce::Component& panel, const juce::String& name,
               std::type_index lookAndFeel, size_t expectedCount = 1)
{
    // findByName may also return the panel itself when it bears the name. The count below includes
    // it, but the panel is never added as a row.
    const auto found = findByName(panel, name);
    EXPECT_EQ(found.size(), expectedCount) << name;
    for (auto* c : found)
        if (c != &panel)
            rows.push_back({c, lookAndFeel, name});
}
} // namespace

using SectionControlSetUpTest = EditorFixture;

// Builds one row per control across every section panel and only then checks them, so a single run
// reports every mismatch.
TEST_F(SectionControlSetUpTest, EachControlIsDrawnByItsLookAndFeel)
{
    auto& window = openEditor();
    flushMessages();
    // Each look-and-feel class becomes a type_index once here and is reused for the rows below.
    const auto knob = drawnBy<Tarvik_CLAF_Knob1>();
    const auto bipolar = drawnBy<Tarvik_CLAF_Knob1_Bipolar>();
    const auto flatKnob = drawnBy<Tarvik_CLAF_FlatKnob>();
    const auto synthButton = drawnBy<Tarvik_CLAF_SynthPanelFlatButton>();
    const auto flatButton = drawnBy<TarvikCLAF_FlatButton>();
    const auto onOffButton = drawnBy<Tarvik_CLAF_FlatOnOffButton>();
    const auto selector = drawnBy<Quorbel_CLAF_CtrlSlider>();
    const auto title = drawnBy<Tarvik_CLAF_PanelLabel>();
    const auto editorDefault = drawnBy<CustomLookAndFeel_dial1>();
    const auto comboBox = drawnBy<Tarvik_CLAF_FlatComboBox>();
    const auto veloSwitch = drawnBy<Tarvik_VeloOnOffSwitch>();

    std::vector<LookAndFeelRow> rows;

    auto& delay = sectionPanel<Tarvik_Gui_DelayPanel>(window);
    for (const char* name : {"Time", "FB", "Mix", "HP", "LP", "Mod"})
        addByName(rows, delay, name, knob);
    addByName(rows, delay, "sPan", bipolar);
    // The delay panel has two buttons that share this name, so both become rows.
    addByName(rows, delay, "Filter Mod Source", synthButton, 2);
    addByName(rows, delay, "Delay Mod Source", selector);
    rows.push_back({&controlWithID(delay, "sync"), synthButton, "sync"});
    rows.push_back({labelWithText(delay, "DELAY"), title, "DELAY"});
    // The read-out has no component name, so it is found by its text's "ms" ending. It is expected
    // to draw with the editor-wide default class.
    rows.push_back({labelWhere(delay, [](const juce::String& t) { return t.endsWith("ms"); }), editorDefault,
                    "time read-out"});
    // The on/off switch is picked as the only TextButton with neither a name nor an ID. The ASSERT
    // ends the test before front() could run on an empty vector.
    auto onOff = findAll<juce::TextButton>(delay, [](juce::TextButton& b)
                                           { return b.getName().isEmpty() && b.getComponentID().isEmpty(); });
    ASSERT_EQ(onOff.size(), 1u);
    rows.push_back({onOff.front(), drawnBy<Tarvik_CLAF_OnOffSwitch>(), "delay on/off"});

    // Instance 0 is the panel titled VCO1, and instance 1 is VCO2, in the order findAll meets
    // them.
    for (size_t instance = 0; instance < 2; ++instance)
    {
        auto& vco = sectionPanel<Tarvik_Gui_VcoPanel>(window, instance);
        for (const char* name : {"Coarse", "Fine", "Mod", "PW"})
            addByName(rows, vco, name, bipolar);
        addByName(rows, vco, "Vco Mod Buttons", synthButton, 2);
        addByName(rows, vco, "Vco Mod Source", selector);
        rows.push_back({labelWithText(vco, instance == 0 ? "VCO1" : "VCO2"), title, "VCO title"});
        rows.push_back({labelWhere(vco, [](const juce::String& t) { return t.endsWith("st"); }),
                        editorDefault, "coarse read-out"});
        for (const char* caption : {"FREQUENCY", "MODULATION", "PULSE WIDTH"})
            rows.push_back({labelWithText(vco, caption), drawnBy<Tarvik_CLAF_PanelParamLabel>(), caption});
    }

    auto& vcf = sectionPanel<Tarvik_Gui_VcfPanel>(window);
    for (const char* name : {"Freq", "Reso", "FILTER"})
        addByName(rows, vcf, name, knob);
    for (const char* name : {"MOD", "Vco1", "Vco2", "Sub"})
        addByName(rows, vcf, name, bipolar);
    addByName(rows, vcf, "Filter Mod Source", synthButton, 2);
    // The filter source selector is a Slider with an empty component name, so it is found by the
    // ControlRef {""}.
    rows.push_back({&control<juce::Slider>(vcf, {""}), selector, "filter source selector"});
    rows.push_back({&controlWithID(vcf, "vcf_bpSwitch"), synthButton, "band-pass"});
    rows.push_back({labelWithText(vcf, "VCF"), title, "VCF"});

    auto& notePriority = sectionPanel<Tarvik_Gui_NotePriorityPanel>(window);
    addByName(rows, notePriority, "new button", flatButton, 3);
    addByName(rows, notePriority, "Note Priority", selector);

    for (size_t instance = 0; instance < 2; ++instance)
    {
        auto& envelope = sectionPanel<Tarvik_Gui_EnvPanel>(window, instance);
        for (const char* name : {"Attack", "Decay", "Sustain"})
            addByName(rows, envelope, name, knob);
        addByName(rows, envelope, "Velo", veloSwitch);
        rows.push_back({labelWithText(envelope, instance == 0 ? "ENV1" : "ENV2"), title, "envelope title"});
    }

    // The control modes panel holds three buttons, all named "new button".
    addByName(rows, sectionPanel<Tarvik_Gui_ControlModesPanel>(window), "new button", onOffButton, 3);

    auto& veloToParam = sectionPanel<Tarvik_Gui_VeloToParamPanel>(window);
    addByName(rows, veloToParam, "panType", flatKnob, 2);
    // Four combo boxes here share the name "new combo box".
    addByName(rows, veloToParam, "new combo box", comboBox, 4);

    addByName(rows, sectionPanel<Tarvik_Gui_BendRangePanel>(window), "new combo box", comboBox);

    auto& lfo = sectionPanel<Tarvik_Gui_LfoPanel>(window);
    addByName(rows, lfo, "Rate", knob);
    addByName(rows, lfo, "Phase", knob);
    rows.push_back({labelWithText(lfo, "LFO"), title, "LFO"});
    rows.push_back({labelWhere(lfo, [](const juce::String& t) { return t.endsWith("Hz"); }), editorDefault,
                    "rate read-out"});

    auto& portamento = sectionPanel<Tarvik_Gui_Portamento>(window);
    addByName(rows, portamento, "new slider", flatKnob);
    addByName(rows, portamento, "new button", onOffButton);

    auto& output = sectionPanel<Tarvik_Gui_OutputPanel>(window);
    addByName(rows, output, "Pan", bipolar);
    addByName(rows, output, "Vol", knob);
    addByName(rows, output, "Drive", knob);
    addByName(rows, output, "Limiter", veloSwitch);
    rows.push_back({labelWithText(output, "OUTPUT"), title, "OUTPUT"});

    auto& transpose = sectionPanel<Tarvik_Gui_transpPanel>(window);
    // One button per choice, named "Button 0" up to "Button numChoices-1". Each name must match
    // exactly one component.
    for (int i = 0; i < Tarvik_Gui_transpPanel::numChoices; ++i)
        addByName(rows, transpose, "Button " + juce::String(i), flatButton);
    addByName(rows, transpose, "Transpose", selector);

    for (const auto& row : rows)
    {
        // ASSERT rather than EXPECT, because the next line dereferences the control. The first
        // missing control ends the loop.
        ASSERT_NE(row.control, nullptr) << row.what;
        EXPECT_EQ(std::type_index(typeid(row.control->getLookAndFeel())), row.lookAndFeel) << row.what;
    }

    // Each panel draws with look-and-feels of its own.
    EXPECT_NE(&control(sectionPanel<Tarvik_Gui_VcoPanel>(window, 0), {"Coarse"}).getLookAndFeel(),
              &control(sectionPanel<Tarvik_Gui_VcoPanel>(window, 1), {"Coarse"}).getLookAndFeel());
    // The comparison is between addresses, not classes. The two envelope panels may use the same
    // look-and-feel class, but not the same instance.
    EXPECT_NE(&control(sectionPanel<Tarvik_Gui_EnvPanel>(window, 0), {"Attack"}).getLookAndFeel(),
              &control(sectionPanel<Tarvik_Gui_EnvPanel>(window, 1), {"Attack"}).getLookAndFeel());
}

TEST_F(SectionControlSetUpTest, KnobsSwitchesAndReadOutsAreSetUpAsTheirKind)
{
    auto& window = openEditor();
    flushMessages();
    auto& main = mainPanelOf(window);

    // Every knob of the section panels: rotary drag without a text box; the style tag "circle2" on
    // these only.
    std::multiset<juce::String> tagged;
    // Only direct children of the main panel that derive from Tarvik_Gui_base count as section
    // panels. The sliders inside them are collected at any depth.
    for (auto* panel : main.getChildren())
    {
        if (dynamic_cast<Tarvik_Gui_base*>(panel) == nullptr)
            continue;
        EXPECT_TRUE(panel->isOpaque());
        for (auto* slider : findAll<juce::Slider>(*panel, [](auto&) { return true; }))
        {
            SCOPED_TRACE(slider->getName());
            // A LinearHorizontal style marks a selector row's slider. It must show no text box and
            // is then left out of the knob and tag checks.
            if (slider->getSliderStyle() == juce::Slider::LinearHorizontal)
            {
                // a selector row's invisible slider
                EXPECT_EQ(slider->getTextBoxPosition(), juce::Slider::NoTextBox);
                EXPECT_FALSE(slider->isTextBoxEditable());
                continue;
            }
            EXPECT_EQ(slider->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
            EXPECT_EQ(slider->getTextBoxPosition(), juce::Slider::NoTextBox);
            // The text-value suffix carries the style tag. Any suffix other than "circle2" must be
            // empty.
            if (slider->getTextValueSuffix() == "circle2")
                tagged.insert(slider->getName());
            else
                EXPECT_EQ(slider->getTextValueSuffix(), "");
        }
    }
    // A multiset, because names repeat. Both VCO panels give Coarse, Fine, Mod and PW, and panType
    // comes twice, for 16 entries in all. A tag missing from one VCO panel would change the count.
    const std::multiset<juce::String> expectedTagged{"Coarse", "Fine", "Mod",     "PW",     "Coarse", "Fine",
                                                     "Mod",    "PW",   "MOD",     "FILTER", "Vco1",   "Vco2",
                                                     "Sub",    "Pan",  "panType", "panType"};
    EXPECT_EQ(tagged, expectedTagged);

    // The velocity and limiter switches' text colour.
    for (auto* button : {&control<juce::Button>(sectionPanel<Tarvik_Gui_EnvPanel>(window, 0), {"Velo"}),
                         &control<juce::Button>(sectionPanel<Tarvik_Gui_EnvPanel>(window, 1), {"Velo"}),
                         &control<juce::Button>(sectionPanel<Tarvik_Gui_OutputPanel>(window), {"Limiter"})})
    {
        EXPECT_EQ(button->findColour(juce::ToggleButton::textColourId), juce::Colour(0xff1a191a));
        // Besides the colour, a click on each of these switches must flip its toggle state.
        EXPECT_TRUE(button->getClickingTogglesState());
    }

    // The read-outs: centred, not editable, their colours, and the clicks go to the knob beneath.
    struct ReadOut
    {
        juce::Label* label;
        // Colours are held as ARGB words and converted with juce::Colour for the comparison.
        juce::uint32 text;
        juce::uint32 background;
    };
    // Returns the panel's one label whose text ends with the unit, through labelWhere's count
    // check.
    const auto readOut = [](juce::Component& panel, const char* unit)
    { return labelWhere(panel, [&](const juce::String& t) { return t.endsWith(unit); }); };
    const ReadOut readOuts[] = {
        {readOut(sectionPanel<Tarvik_Gui_DelayPanel>(window), "ms"), 0xfff0f0f0, 0x00000000},
        {readOut(sectionPanel<Tarvik_Gui_VcoPanel>(window, 0), "st"), 0xffeeeeee, 0x00ffffff},
        {readOut(sectionPanel<Tarvik_Gui_VcoPanel>(window, 1), "st"), 0xffeeeeee, 0x00ffffff},
        {readOut(sectionPanel<Tarvik_Gui_LfoPanel>(window), "Hz"), 0xfff5f5f5, 0x00000000},
    };
    for (const auto& r : readOuts)
    {
        ASSERT_NE(r.label, nullptr);
        SCOPED_TRACE(r.label->getText());
        EXPECT_EQ(r.label->findColour(juce::Label::textColourId), juce::Colour(r.text));
        EXPECT_EQ(r.label->findColour(juce::Label::backgroundColourId), juce::Colour(r.background));
        EXPECT_EQ(r.label->getJustificationType(), juce::Justification(juce::Justification::centred));
        EXPECT_FALSE(r.label->isEditable());
        bool clicks = true, childClicks = false;
        // The call writes both flags. Clicks false with childClicks true means the label itself
        // takes no clicks, so they reach the knob beneath it.
        r.label->getInterceptsMouseClicks(clicks, childClicks);
        EXPECT_FALSE(clicks);
        EXPECT_TRUE(childClicks);
    }
}

// Each panel that lights a selector row must be a juce::Timer that is running at its period, and
// no other panel may be a Timer.
TEST_F(SectionControlSetUpTest, SelectorTimersRunAtTheirPeriods)
{
    auto& window = openEditor();
    // The main panel is itself in the table, since it drives the sub-oscillator lamps.
    auto& main = mainPanelOf(window);
    struct TimerRow
    {
        juce::Component* panel;
        int periodMs;
        const char* what;
    };
    const TimerRow rows[] = {
        {&main, 100, "sub-oscillator lamps"},
        {&sectionPanel<Tarvik_Gui_DelayPanel>(window), 200, "delay"},
        {&sectionPanel<Tarvik_Gui_VcoPanel>(window, 0), 100, "vco1"},
        {&sectionPanel<Tarvik_Gui_VcoPanel>(window, 1), 100, "vco2"},
        {&sectionPanel<Tarvik_Gui_VcfPanel>(window), 100, "filter"},
        {&sectionPanel<Tarvik_Gui_NotePriorityPanel>(window), 100, "note priority"},
        {&sectionPanel<Tarvik_Gui_transpPanel>(window), 100, "transpose"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A panel that is not a Timer fails the ASSERT and ends the test there.
        auto* timer = dynamic_cast<juce::Timer*>(row.panel);
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isTimerRunning());
        // The interval is compared exactly in milliseconds: 200 for the delay panel and 100 for
        // each other row.
        EXPECT_EQ(timer->getTimerInterval(), row.periodMs);
    }

    // No other panel runs a timer.
    std::vector<juce::Component*> panels{&main};
    // The candidates are the main panel plus each of its direct section-panel children.
    for (auto* child : main.getChildren())
        if (dynamic_cast<Tarvik_Gui_base*>(child) != nullptr)
            panels.push_back(child);
    for (auto* panel : panels)
    {
        // Through a reference, typeid gives the panel's dynamic class name for the failure
        // message.
        const auto& panelRef = *panel;
        // Only the class is tested here, so a panel that is a Timer must appear in the table even
        // when its timer is stopped.
        if (dynamic_cast<const juce::Timer*>(&panelRef) == nullptr)
            continue;
        EXPECT_TRUE(std::any_of(std::begin(rows), std::end(rows),
                                [&](const TimerRow& row) { return row.panel == panel; }))
            << typeid(panelRef).name();
    }
}
