/*
 * Checks the editor's two oscillator panels, told apart by instance 0 and 1 and bound to
 * parameters prefixed "vco1_" and "vco2_". Each has four knobs, a two-button modulation source row
 * over an invisible slider, a title, and a semitone read-out drawn over the coarse knob. The
 * fixture's helpers find each control by name inside the chosen panel, and prefixOf turns the
 * instance into its prefix. Some tests build a panel of their own from a panel id, source names
 * and an optional extra slider listener. These check texts, translation, the read-out's starting
 * text, and which knobs notify that listener.
 */
#include "SectionPanelTestHelpers.h"

#include "editor/Tarvik_Gui_VcoPanel.h"

using namespace editortest;

namespace
{
using Bounds = juce::Rectangle<int>;

// Parallel arrays: knobNames[k] binds the parameter suffix knobParameters[k].
const char* const knobNames[] = {"Coarse", "Fine", "Mod", "PW"};
const char* const knobParameters[] = {"coarse", "fine", "modDep", "pw"};

class VcoPanelTest : public EditorFixture
{
protected:
    // instance 0 is the first oscillator panel in the editor and 1 the second.
    Tarvik_Gui_VcoPanel& panel(size_t instance)
    {
        return sectionPanel<Tarvik_Gui_VcoPanel>(*editor, instance);
    }
    juce::Slider& knob(size_t instance, const char* name)
    {
        return control<juce::Slider>(panel(instance), {name});
    }
    juce::Slider& selector(size_t instance)
    {
        return control<juce::Slider>(panel(instance), {"Vco Mod Source"});
    }
    std::vector<juce::Button*> sourceButtons(size_t instance)
    {
        return findByName<juce::Button>(panel(instance), "Vco Mod Buttons");
    }

    // The read-out: the label drawn over the coarse knob.
    juce::Label& readOut(size_t instance)
    {
        auto& p = panel(instance);
        // Only direct children of the panel count, so labels inside knobs or buttons are skipped;
        // the read-out is the one whose text ends in "st".
        auto labels = findAll<juce::Label>(
            p, [&](juce::Label& l) { return l.getParentComponent() == &p && l.getText().endsWith("st"); });
        EXPECT_EQ(labels.size(), 1u);
        // at throws when nothing matched, so a missing label fails the test instead of reading
        // past the vector.
        return *labels.at(0);
    }

    juce::Label& title(size_t instance)
    {
        auto& p = panel(instance);
        // Same filter as readOut, matching the one direct child whose text starts with "VCO".
        auto labels = findAll<juce::Label>(
            p, [&](juce::Label& l) { return l.getParentComponent() == &p && l.getText().startsWith("VCO"); });
        EXPECT_EQ(labels.size(), 1u);
        return *labels.at(0);
    }
};

juce::String prefixOf(size_t instance)
{
    // Every instance other than 0 maps to the second oscillator.
    return instance == 0 ? "vco1_" : "vco2_";
}

// A translation installed for the scope; afterwards none is installed.
struct ScopedTranslation
{
    explicit ScopedTranslation(const juce::String& mappings)
    {
        // LocalisedStrings takes ownership of the new mappings; false keeps the keys
        // case-sensitive.
        juce::LocalisedStrings::setCurrentMappings(new juce::LocalisedStrings(mappings, false));
    }
    // Clearing the mappings on exit keeps later tests from seeing translated text.
    ~ScopedTranslation() { juce::LocalisedStrings::setCurrentMappings(nullptr); }
    // Not copyable, so only one destructor clears the mappings.
    ScopedTranslation(const ScopedTranslation&) = delete;
    ScopedTranslation& operator=(const ScopedTranslation&) = delete;
};

// Counts the slider changes it is told of, per slider.
struct CountingListener : juce::Slider::Listener
{
    // Appends the slider's name on each notification, so repeated changes to one slider appear as
    // repeated entries.
    void sliderValueChanged(juce::Slider* slider) override { changed.add(slider->getName()); }
    juce::StringArray changed;
};
} // namespace

TEST_F(VcoPanelTest, EachControlMovesItsOwnParameterAndFollowsIt)
{
    openEditor();
    for (size_t instance = 0; instance < 2; ++instance)
    {
        const auto prefix = prefixOf(instance);
        SCOPED_TRACE(prefix);
        std::vector<BindingRow> rows;
        for (size_t k = 0; k < std::size(knobNames); ++k)
            rows.push_back({{knobNames[k]}, prefix + knobParameters[k], 0.25f, 0.41f});
        const auto sourceID = prefix + "modSource";
        // The source row is bound with 1 then 0, its two choices.
        rows.push_back({{"Vco Mod Source"}, sourceID, 1.0f, 0.0f});
        expectBindings(*processor, panel(instance), rows);
        // The coarse knob's component ID is the full parameter ID.
        EXPECT_EQ(knob(instance, "Coarse").getComponentID(), prefix + "coarse");
    }
}

TEST_F(VcoPanelTest, ControlsFollowTheProgramsOwnChanges)
{
    openEditor();
    std::vector<BoundControl> controls;
    for (size_t instance = 0; instance < 2; ++instance)
    {
        for (size_t k = 0; k < std::size(knobNames); ++k)
            controls.push_back({&knob(instance, knobNames[k]), prefixOf(instance) + knobParameters[k]});
        controls.push_back({&selector(instance), prefixOf(instance) + "modSource"});
    }
    makeProgramChanges(*processor,
                       [&](const char* step)
                       {
                           expectControlsShowTheirParameters(*processor, controls, step);
                           for (size_t instance = 0; instance < 2; ++instance)
                           {
                               const float coarse = valueInRange(*processor, prefixOf(instance) + "coarse");
                               // Expected text is floor((coarse - 0.5) * 48) followed by "st":
                               // 0.75 gives 12st and 0.25 gives -12st.
                               EXPECT_EQ(readOut(instance).getText(),
                                         juce::String(std::floor((coarse - 0.5f) * 48.0f)) + "st")
                                   << step;
                               // Any nonzero source value lights the second button.
                               const int lit =
                                   valueInRange(*processor, prefixOf(instance) + "modSource") == 0.0f ? 0 : 1;
                               EXPECT_TRUE(rowLights(sourceButtons(instance), lit)) << step;
                           }
                       });
}

TEST_F(VcoPanelTest, TextsFollowThePanelId)
{
    openEditor();
    const char* const titles[] = {"VCO1", "VCO2"};
    for (size_t instance = 0; instance < 2; ++instance)
    {
        EXPECT_EQ(title(instance).getText(), titles[instance]);
        for (const char* name : knobNames)
            EXPECT_EQ(knob(instance, name).getTextValueSuffix(), "circle2") << name;
    }

    // Any other id binds the second oscillator's parameters, with no title and no first source name.
    Tarvik_Gui_VcoPanel other(processor->getValueTreeState(), "ENV1", "second", nullptr, "other");
    auto coarse = findByName<juce::Slider>(other, "Coarse");
    ASSERT_EQ(coarse.size(), 1u);
    EXPECT_EQ(coarse[0]->getComponentID(), "vco2_coarse");
    auto buttons = findByName<juce::TextButton>(other, "Vco Mod Buttons");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getButtonText(), "");
    EXPECT_EQ(buttons[1]->getButtonText(), "second");
    // A host change to vco2_fine reaching this panel's Fine knob shows that the binding follows
    // the second oscillator, not only the component ID.
    setFromHost(*processor, "vco2_fine", 0.125f);
    EXPECT_EQ(findByName<juce::Slider>(other, "Fine").at(0)->getValue(), 0.125);
}

TEST_F(VcoPanelTest, SourceNamesPassThroughTheTranslation)
{
    makeProcessor();
    const ScopedTranslation translation("\"ENV1\" = \"Env one\"\n"
                                        "\"ENV2\" = \"Env two\"\n"
                                        "\"LFO\" = \"Low\"\n");
    struct Case
    {
        const char* panelId;
        const char* texts;
    };
    // The "vco2" case expects "Env two" although the constructor gets "ENV1", so for that panel
    // the id, not the argument, decides the first source.
    for (const auto& c : {Case{"vco1", "Env one, Low"}, Case{"vco2", "Env two, Low"}})
    {
        Tarvik_Gui_VcoPanel translated(processor->getValueTreeState(), "ENV1", "LFO", nullptr, c.panelId);
        juce::StringArray texts;
        // Texts are joined in child order: first source, then LFO.
        for (auto* button : findByName<juce::TextButton>(translated, "Vco Mod Buttons"))
            texts.add(button->getButtonText());
        EXPECT_EQ(texts.joinIntoString(", "), juce::String(c.texts)) << c.panelId;
    }
}

TEST_F(VcoPanelTest, DoubleClickReturnsEachControlToItsDefault)
{
    openEditor();
    for (size_t instance = 0; instance < 2; ++instance)
    {
        const auto prefix = prefixOf(instance);
        std::vector<juce::String> ids;
        for (const char* id : knobParameters)
            ids.push_back(prefix + id);
        ids.push_back(prefix + "modSource");
        std::vector<DoubleClickRow> rows;
        for (size_t k = 0; k < std::size(knobNames); ++k)
            rows.push_back({{knobNames[k]}, ids[k], 0.5});
        rows.push_back({{"Vco Mod Source"}, ids.back(), 0.0});
        expectDoubleClickValues(*processor, panel(instance), rows);
    }
}

TEST_F(VcoPanelTest, SelectorRowChoosesByClickAndShowsTheValue)
{
    openEditor();
    const char* const firstSources[] = {"ENV1", "ENV2"};
    for (size_t instance = 0; instance < 2; ++instance)
    {
        // The first source name differs per instance: ENV1 for the first oscillator and ENV2 for
        // the second.
        const SelectorRow row{selector(instance),
                              sourceButtons(instance),
                              {firstSources[instance], "LFO"},
                              1111,
                              prefixOf(instance) + "modSource"};
        expectSelectorRowShape(panel(instance), row);
        EXPECT_TRUE(rowLights(row.buttons, 0)); // the default 0
        expectSelectorSteps(*processor, row,
                            {
                                {0.8f, 0.0f, 1.0f, 1},
                                {0.2f, 0.0f, 0.0f, 0},
                                {0.55f, 0.0f, 1.0f, 1},
                                {0.45f, 0.0f, 0.0f, 0},
                                {-1.0f, 0.3f, 0.3f, 1}, // between the choices from the host: "LFO"
                                {-1.0f, 0.0f, 0.0f, 0},
                            });
    }
}

TEST_F(VcoPanelTest, CoarseReadOutShowsWholeSemitonesRoundedDown)
{
    openEditor();
    struct Case
    {
        float value;
        const char* text;
    };
    // Worked: 0.5208 gives 0.9984 semitones and floors to 0; 0.5209 gives 1.0032 and shows 1st;
    // 0.4999 gives -0.0048 and floors to -1; 0.26 gives -11.52 and floors to -12.
    const Case cases[] = {{1.0f, "24st"},   {0.0f, "-24st"},  {0.75f, "12st"},   {0.5f, "0st"},
                          {0.5208f, "0st"}, {0.5209f, "1st"}, {0.4999f, "-1st"}, {0.25f, "-12st"},
                          {0.26f, "-12st"}, {0.51f, "0st"},   {0.49f, "-1st"}};
    for (size_t instance = 0; instance < 2; ++instance)
    {
        const juce::String id = instance == 0 ? "vco1_coarse" : "vco2_coarse";
        for (const auto& c : cases)
        {
            setFromHost(*processor, id, c.value);
            // The read-out changes through the message loop, so pending messages are run before
            // reading it.
            flushMessages();
            EXPECT_EQ(readOut(instance).getText(), c.text) << id << " " << c.value;
        }
    }
}

TEST_F(VcoPanelTest, ReadOutStartsFromTheParameterUnlessItIsZero)
{
    makeProcessor();
    // Set before the editor opens, so both panels start from these values.
    setFromHost(*processor, "vco1_coarse", 0.0f);
    setFromHost(*processor, "vco2_coarse", 1.0f);
    openEditor();
    // Before the message loop runs, both show the starting text.
    EXPECT_EQ(readOut(0).getText(), "0st");
    EXPECT_EQ(readOut(1).getText(), "0st");
    flushMessages();
    // At 0 the knob never moved: the starting text stays although the tuning is -24.
    EXPECT_EQ(readOut(0).getText(), "0st");
    EXPECT_EQ(readOut(1).getText(), "24st");
    // Moving away to 0.25 first makes the return to 0 a real change, which the read-out then shows
    // as -24st.
    setFromHost(*processor, "vco1_coarse", 0.25f);
    setFromHost(*processor, "vco1_coarse", 0.0f);
    flushMessages();
    EXPECT_EQ(readOut(0).getText(), "-24st");
}

TEST_F(VcoPanelTest, DraggingTheCoarseKnobSnapsToTheCentre)
{
    openEditor();
    auto& coarse = knob(0, "Coarse");
    struct Case
    {
        float start;
        float pixelsUp; // 250 pixels span the whole range
        float expected;
        const char* text;
    };
    // The drag reaches start plus pixels/250. From 0.25, 60 pixels reach 0.49 and 65 reach 0.51;
    // both are outside the open snap interval, and 0.51 still reads 0st because 0.48 floors to 0.
    // 60.5 and 62.5 pixels reach 0.492 and 0.5, and 0.75 minus 60.5 pixels reaches 0.508; all
    // three land on the centre.
    const Case cases[] = {
        {0.25f, 60.0f, 0.49f, "-1st"}, // 0.49 itself stays
        {0.25f, 60.5f, 0.5f, "0st"},   // 0.492
        {0.25f, 62.5f, 0.5f, "0st"},   // 0.5
        {0.75f, -60.5f, 0.5f, "0st"},  // 0.508
        {0.75f, -60.0f, 0.51f, "0st"}, // 0.51 stays
        {0.25f, 65.0f, 0.51f, "0st"},
    };
    for (const auto& c : cases)
    {
        setFromHost(*processor, "vco1_coarse", c.start);
        dragKnob(coarse, c.pixelsUp);
        flushMessages();
        EXPECT_EQ(valueInRange(*processor, "vco1_coarse"), c.expected) << c.start << " + " << c.pixelsUp;
        EXPECT_EQ(readOut(0).getText(), c.text) << c.start << " + " << c.pixelsUp;
    }
}

TEST_F(VcoPanelTest, EveryKnobTellsTheExtraListenerButOnlyCoarseRefreshesTheReadOut)
{
    makeProcessor();
    CountingListener listener;
    // Built directly with the counting listener and id "vco1", outside any editor.
    Tarvik_Gui_VcoPanel panel(processor->getValueTreeState(), "ENV1", "LFO", &listener, "vco1");
    flushMessages();
    // The attachments' first updates moved the knobs from 0 to their defaults.
    EXPECT_EQ(listener.changed, juce::StringArray({"Coarse", "Fine", "Mod", "PW"}));
    listener.changed.clear();

    auto readOutText = [&]
    {
        // Any label ending in "st" counts here; anything but exactly one match yields "?", so the
        // comparison fails.
        auto labels = findAll<juce::Label>(panel, [&](juce::Label& l) { return l.getText().endsWith("st"); });
        return labels.size() == 1 ? labels[0]->getText() : juce::String("?");
    };
    // Starts at 1, skipping Coarse, so only Fine, Mod and PW move to 1.
    for (size_t k = 1; k < std::size(knobNames); ++k)
    {
        setFromHost(*processor, juce::String("vco1_") + knobParameters[k], 1.0f);
        flushMessages();
        // These knobs notify the listener yet leave the read-out at 0st.
        EXPECT_EQ(readOutText(), "0st") << knobNames[k];
    }
    EXPECT_EQ(listener.changed, juce::StringArray({"Fine", "Mod", "PW"}));
    setFromHost(*processor, "vco1_coarse", 1.0f);
    flushMessages();
    EXPECT_EQ(readOutText(), "24st");
    // The coarse change adds a fourth entry to the three above.
    EXPECT_EQ(listener.changed.size(), 4);
}

TEST_F(VcoPanelTest, LayoutAt810By630)
{
    openEditor();
    ASSERT_EQ(editor->getWidth(), 810);
    for (size_t instance = 0; instance < 2; ++instance)
    {
        EXPECT_EQ(panel(instance).getBounds().getWidth(), 111);
        EXPECT_EQ(panel(instance).getBounds().getHeight(), 306);
        // Child bounds are relative to their panel, so both instances expect the same values.
        EXPECT_EQ(knob(instance, "Coarse").getBounds(), Bounds(1, 49, 67, 67));
        EXPECT_EQ(knob(instance, "Fine").getBounds(), Bounds(63, 71, 45, 45));
        EXPECT_EQ(knob(instance, "Mod").getBounds(), Bounds(22, 129, 67, 67));
        EXPECT_EQ(knob(instance, "PW").getBounds(), Bounds(22, 230, 67, 67));
        EXPECT_EQ(title(instance).getBounds(), Bounds(20, 8, 72, 25));
        EXPECT_EQ(readOut(instance).getBounds(), Bounds(20, 66, 29, 19));
        auto buttons = sourceButtons(instance);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->getBounds(), Bounds(8, 201, 46, 19));
        EXPECT_EQ(buttons[1]->getBounds(), Bounds(56, 201, 46, 19));
        // The invisible selector covers both buttons: x 8 to 102 spans 8 to 54 and 56 to 102.
        EXPECT_EQ(selector(instance).getBounds(), Bounds(8, 201, 94, 19));
    }
}
